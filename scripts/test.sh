#!/usr/bin/env bash
# Builds and runs every test: the plain build (unit, headless Qt and end-to-end tests under
# Xvfb), the solver and sudoku-solve built without Qt, the Windows build's tests under wine, the
# whole suite again under AddressSanitizer + UndefinedBehaviorSanitizer, the tests that start
# threads under ThreadSanitizer, and a short run of every fuzz target.
#   scripts/test.sh            everything
#   scripts/test.sh --quick    the plain build only
#   scripts/test.sh --windows  the Windows build under wine only
#   FUZZ_SECONDS=600 scripts/test.sh --fuzz-only   a longer fuzz run
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-all}"
case "$mode" in
  all | --quick | --windows | --fuzz-only) ;;
  *) echo "usage: $0 [--quick | --windows | --fuzz-only]" >&2; exit 2 ;;
esac
jobs="$(nproc)"
fuzz_seconds="${FUZZ_SECONDS:-20}"
export DBUS_SESSION_BUS_ADDRESS=disabled:

scripts/install-deps.sh test

stage() { current_stage="$*"; printf '\n=== %s ===\n' "$*"; }

# Every stage adds its counts here; the last lines of the run sum them up and name what was
# skipped: a test that could not check what it is for (no oracle, a sanitizer in the way, a
# run that came too late) is no pass.
log="$(mktemp)"
wine_started=""
cleanup() {
  rm -f "$log"
  [ -z "$wine_started" ] || wineserver -k 2>/dev/null || true
}
trap cleanup EXIT
passed=0
failed=0
skipped=0
skipped_names=()
rerun_names=()
current_stage=""
summary() {
  echo
  echo "all stages: $passed passed, $failed failed, $skipped skipped"
  local name
  for name in "${skipped_names[@]}"; do echo "  skipped: $name"; done
  for name in "${rerun_names[@]}"; do echo "  failed once, passed when run again: $name"; done
}

# RERUN_FAILED=once runs the tests that failed once more, and a test that passes then counts as
# passed and is named in the summary. The Windows stage uses it: wine has been seen to end a
# test program at its start with no output at all, once in many runs, on tests that pass
# every other time. A test that fails twice fails the stage.
run_ctest() {  # DIR [ctest options...]: runs ctest there and adds its counts
  local dir="$1"; shift
  local status=0
  (cd "$dir" && ctest --output-on-failure -j"$jobs" "$@") 2>&1 | tee "$log" || status=$?
  local line total bad name
  line="$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)"
  total="$(echo "$line" | sed -n 's/.* out of \([0-9]*\).*/\1/p')"
  bad="$(echo "$line" | sed -n 's/.*passed, \([0-9]*\) tests\{0,1\} failed.*/\1/p')"
  if [ "$status" -ne 0 ] && [ "${RERUN_FAILED:-}" = once ] && [ "${bad:-0}" -gt 0 ]; then
    local failed_here=()
    while IFS= read -r name; do
      [ -n "$name" ] && failed_here+=("$name")
    done < <(sed -n '/^The following tests FAILED:/,/^$/p' "$log" |
               sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Failed)$/\1/p')
    echo "=== running the ${#failed_here[@]} failed test(s) again ==="
    local again="$log.again" again_status=0
    (cd "$dir" && ctest --output-on-failure --rerun-failed "$@") 2>&1 | tee "$again" ||
      again_status=$?
    if [ "$again_status" -eq 0 ] && [ "${#failed_here[@]}" -eq "$bad" ] &&
       grep -qE '100% tests passed, 0 tests failed' "$again"; then
      for name in "${failed_here[@]}"; do rerun_names+=("$current_stage: $name"); done
      bad=0
      status=0
    fi
    rm -f "$again"
  fi
  # CTest counts a skipped test among the passed ones and lists it apart.
  local skipped_here=0
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    skipped_here=$((skipped_here + 1))
    skipped_names+=("$current_stage: $name")
  done < <(sed -n '/^The following tests did not run:/,/^$/p' "$log" |
             sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (\(Skipped\|Disabled\))$/\1/p')
  passed=$((passed + ${total:-0} - ${bad:-0} - skipped_here))
  failed=$((failed + ${bad:-0}))
  skipped=$((skipped + skipped_here))
  if [ "$status" -ne 0 ] || [ -z "$line" ]; then
    [ "${bad:-0}" -eq 0 ] && failed=$((failed + 1))  # it failed before counting
    summary
    exit 1
  fi
}

configure() {  # configure DIR [cmake options...]: quiet, except what it leaves out
  local dir="$1"; shift
  if ! cmake -S . -B "$dir" "$@" >"$log" 2>&1; then
    cat "$log"
    failed=$((failed + 1))
    summary
    exit 1
  fi
  grep -i 'left out' "$log" || true
}

build() {  # build DIR [cmake options...]
  local dir="$1"; shift
  configure "$dir" "$@"
  cmake --build "$dir" -j"$jobs"
}

fuzz() {  # configures only: run.sh builds the fuzz targets, nothing else of that folder
  stage "fuzzing, ${fuzz_seconds} s per target"
  CXX=clang++ configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUDOKU_FUZZ=ON
  local status=0
  tests/fuzz/run.sh build-fuzz "$fuzz_seconds" 2>&1 | tee "$log" || status=$?
  passed=$((passed + $(grep -c ' runs in ' "$log")))
  if [ "$status" -ne 0 ]; then
    failed=$((failed + 1))
    summary
    exit 1
  fi
}

# The cross build's tests run under wine, with a wine prefix inside the build folder. The
# wineserver is started first and kept, and wineboot run once, before ctest: otherwise the first
# test would start wine's services, which keep its output pipe open, and ctest would wait on it.
# The window's tests (tests/win32/) start a private Xvfb and a wine prefix of their own.
# sudoku-solve.exe is compared with the plain build's sudoku-solve, brought up to date here
# (the stage may run alone). Under a loaded machine wine has been seen to leave a process
# waiting for ever in a 1 ms sleep, with nothing of the program left running; a test that has
# not ended after 5 minutes is run again, at most twice, instead of holding the stage for the
# 25 minutes of ctest's default. A test that fails is not run again.
windows() {
  stage "Windows: the cross build's tests under wine"
  configure build
  cmake --build build -j"$jobs" --target sudoku-solve
  build build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DSUDOKU_LINUX_SOLVE="$PWD/build/sudoku-solve"
  export WINEPREFIX="$PWD/build-win/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$WINEPREFIX"
  wineserver -p 2>/dev/null || true  # status 2: one runs already
  wine_started=yes
  wineboot </dev/null >/dev/null 2>&1
  RERUN_FAILED=once run_ctest build-win --timeout 300 --repeat after-timeout:3
  wineserver -k
  wine_started=""
  unset WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
}

if [ "$mode" = "--fuzz-only" ]; then fuzz; summary; exit 0; fi
if [ "$mode" = "--windows" ]; then windows; summary; exit 0; fi

stage "plain build and every test"
build build
run_ctest build
if [ "$mode" = "--quick" ]; then summary; exit 0; fi

# Qt is hidden from this configure: any part of the solver or sudoku-solve that still needed it
# would fail here.
stage "without Qt: the solver and sudoku-solve (SUDOKU_GUI=OFF)"
build build-nogui -DSUDOKU_GUI=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON --no-warn-unused-cli
run_ctest build-nogui -LE full

windows

stage "AddressSanitizer + UndefinedBehaviorSanitizer"
build build-asan -DCMAKE_BUILD_TYPE=Debug -DSUDOKU_SANITIZE=address,undefined
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_ctest build-asan

stage "ThreadSanitizer, the tests that start threads"
build build-tsan -DCMAKE_BUILD_TYPE=Debug -DSUDOKU_SANITIZE=thread
TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/tests/tsan.supp" run_ctest build-tsan -L threads

fuzz
summary
