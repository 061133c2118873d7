# The Debian 12 packages every script needs, in one place. Sourced, not run:
#   source "$(dirname "$0")/packages.sh"
#   kommi_install "${kommi_packages[@]}" "${kommi_fuzz_packages[@]}"

# What the program, its tests and its benchmarks build and run with.
kommi_packages=(
    cmake ninja-build g++
    qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-translations-l10n fonts-dejavu-core
    qt6-tools-dev qt6-l10n-tools
    libgtest-dev libbenchmark-dev
    libqt6svg6 desktop-file-utils appstream
    libglpk-dev libboost-graph-dev
    libnanoflann-dev
    parallel
    pybind11-dev python3-dev python3-pytest python3-numpy
)
# scripts/check-format: the formatter whose output the tree keeps.
kommi_format_packages=(clang-format-14)
# scripts/fuzz: clang and its libFuzzer and sanitizer runtimes.
kommi_fuzz_packages=(clang-14 libclang-rt-14-dev)
# scripts/package: what CPack needs to find the libraries the program links.
kommi_package_packages=(dpkg-dev file)
# scripts/screenshots: a virtual screen, a hand on it and a camera.
kommi_screenshot_packages=(xvfb xauth imagemagick xdotool poppler-utils)

# Installs those of the named packages that are missing, with sudo unless run as root.
kommi_install() {
    local package missing=() sudo=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
}
