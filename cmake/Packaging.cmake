# A Debian package of the installed files: `cpack -G DEB` in the build directory, or
# scripts/package. The libraries the program links come from dpkg-shlibdeps; Qt's plugins are
# loaded at run time, so shlibdeps cannot see them and they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kommivoyazher)
set(CPACK_PACKAGE_VENDOR "Kommivoyazher developers")
set(CPACK_PACKAGE_CONTACT "Kommivoyazher developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Travelling salesman: exact methods and heuristics compared")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Shortest round trip through a set of towns, by many methods\n\
The user lists the towns or opens a published TSPLIB instance, fills the table\n\
of distances (typed, pasted from a spreadsheet, random or from coordinates) and\n\
solves the problem by an exact method (exhaustive search, branch and bound,\n\
Little's method, dynamic programming, branch and cut on a linear program), a\n\
tour construction or local search (nearest neighbour, greedy, insertion,\n\
Christofides, the double tree, 2-opt, Or-opt, 3-opt, Lin-Kernighan) or a\n\
metaheuristic (ant colony, simulated annealing, a genetic algorithm, tabu\n\
search). Every run is logged and can be watched step by step, so methods can\n\
be compared for speed and result. The interface is in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 and Wayland platform plugins, and the SVG icon engine for the window icon.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
# Qt's own dialog buttons in Russian.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# Debian wants the licence of every package in machine-readable form at this path.
include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian-copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME} RENAME copyright)
include(CPack)
