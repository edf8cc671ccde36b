#!/usr/bin/env bash
# Installs the Debian packages that building ("build"), cross-building for Windows ("windows")
# or testing everything ("test") needs, but only when some are missing: one apt-get update, then
# one install.
set -euo pipefail

build_packages=(cmake g++ make qt6-base-dev libgl-dev libgtest-dev libgmock-dev fonts-dejavu-core
  fonts-noto-cjk
  librsvg2-bin help2man file dpkg-dev)  # icons, man pages and the Debian package
# mingw-w64 with posix threads, GoogleTest's sources to build with it, wine to run the tests,
# the icon's tools, NSIS for the installer, and a compositing manager for the fade-in.
windows_packages=(cmake make g++-mingw-w64-x86-64-posix mingw-w64-tools googletest
  wine wine64 librsvg2-bin icoutils nsis xcompmgr)
test_packages=("${build_packages[@]}" "${windows_packages[@]}" xvfb xdotool x11-utils imagemagick
  xclip qqwing clang libclang-rt-14-dev libqqwing-dev
  desktop-file-utils appstream man-db  # the desktop files' validators, reading the man pages
  lintian)  # Debian's checks of the package

case "${1:-build}" in
  build) wanted=("${build_packages[@]}") ;;
  windows) wanted=("${windows_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  *) echo "usage: $0 [build|windows|test]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
