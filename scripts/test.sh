#!/usr/bin/env bash
# Builds and runs every test: the plain build (unit, headless Qt and end-to-end tests under
# Xvfb), the whole suite again under AddressSanitizer + UndefinedBehaviorSanitizer, the tests
# that start threads under ThreadSanitizer, and a short run of every fuzz target.
#   scripts/test.sh            everything
#   scripts/test.sh --quick    the plain build only
#   FUZZ_SECONDS=600 scripts/test.sh --fuzz-only   a longer fuzz run
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-all}"
jobs="$(nproc)"
fuzz_seconds="${FUZZ_SECONDS:-20}"
export DBUS_SESSION_BUS_ADDRESS=disabled:

scripts/install-deps.sh test

stage() { printf '\n=== %s ===\n' "$*"; }

build() {  # build DIR [cmake options...]
  local dir="$1"; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

fuzz() {  # configures only: run.sh builds the fuzz targets, nothing else of that folder
  stage "fuzzing, ${fuzz_seconds} s per target"
  CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUDOKU_FUZZ=ON \
    >/dev/null
  tests/fuzz/run.sh build-fuzz "$fuzz_seconds"
}

if [ "$mode" = "--fuzz-only" ]; then fuzz; exit 0; fi

stage "plain build and every test"
build build
(cd build && ctest --output-on-failure -j"$jobs")
[ "$mode" = "--quick" ] && exit 0

stage "AddressSanitizer + UndefinedBehaviorSanitizer"
build build-asan -DCMAKE_BUILD_TYPE=Debug -DSUDOKU_SANITIZE=address,undefined
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j"$jobs")

stage "ThreadSanitizer, the tests that start threads"
build build-tsan -DCMAKE_BUILD_TYPE=Debug -DSUDOKU_SANITIZE=thread
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/../tests/tsan.supp" \
  ctest --output-on-failure -j"$jobs" -L threads)

fuzz
