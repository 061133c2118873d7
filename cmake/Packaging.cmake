# A Debian package of the installed files: `cpack -G DEB` in the build directory, or
# scripts/package. The libraries the program links come from dpkg-shlibdeps; Qt's plugins are
# loaded at run time, so shlibdeps cannot see them and they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kommivoyazher)
set(CPACK_PACKAGE_VENDOR "Kommivoyazher developers")
set(CPACK_PACKAGE_CONTACT "Kommivoyazher developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Travelling salesman: exhaustive search and ant colony")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Shortest round trip through a small set of towns\n\
The user lists the towns, fills the table of distances between them (typed,\n\
pasted from a spreadsheet or random) and solves the problem by exhaustive\n\
search or by an ant colony heuristic. Every run is logged, so the two can be\n\
compared for speed and result. The interface is in Russian.")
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
