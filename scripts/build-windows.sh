#!/usr/bin/env bash
# Cross-builds the Windows programs and their tests into build-win/ with mingw-w64, installing
# what that needs first. Extra arguments go to CMake's configure step.
#   scripts/build-windows.sh
#   (cd build-win && ctest)      the tests, under wine (scripts/test.sh --windows warms wine up)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake "$@"
cmake --build build-win -j"$(nproc)"
