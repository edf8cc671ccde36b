#!/usr/bin/env bash
# Installs the Debian packages that building ("build") or testing ("test") needs, but only when
# some are missing: one apt-get update, then one install.
set -euo pipefail

build_packages=(cmake g++ make qt6-base-dev libgl-dev libgtest-dev libgmock-dev fonts-dejavu-core
  fonts-noto-cjk
  librsvg2-bin help2man file dpkg-dev)  # icons, man pages and the Debian package
test_packages=("${build_packages[@]}" xvfb xdotool x11-utils imagemagick xclip qqwing
  clang libclang-rt-14-dev libbenchmark-dev libqqwing-dev
  desktop-file-utils appstream man-db)  # the desktop files' validators, reading the man pages

case "${1:-build}" in
  build) wanted=("${build_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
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
