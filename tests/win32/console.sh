#!/usr/bin/env bash
# The Windows programs' texts on a real console under wine on a private Xvfb (wine's console
# needs a display), read back from the console's screen buffer by console_capture.exe:
# sudoku-solve.exe's help as it prints it into a pipe, and an error that names a file in
# Chinese, both written with the console's own calls; sudoku.exe's help and version, which a
# window program started from a console prints there.
#   console.sh CONSOLE_CAPTURE.exe SUDOKU_SOLVE.exe SUDOKU.exe
set -euo pipefail
capture="$(realpath "$1")"
solve="$(realpath "$2")"
window="$(realpath "$3")"
source "$(dirname "$0")/wine_display.sh"

# The console shows lines: LF ends them, as it ends the captured ones.
expect_console() {  # expect_console WHAT STATUS EXPECTED-FILE [--attach] PROGRAM [ARGUMENT...]
  local what="$1" expected_status="$2" expected="$3" status=0
  shift 3
  # A program that found no console would show a message box and wait: the bound ends it.
  (cd "$work" && timeout 60 wine "$capture" "$@") >"$work/console.txt" 2>"$work/capture.err" || status=$?
  [ "$status" -eq "$expected_status" ] ||
    fail "$what: status $status, not $expected_status: $(cat "$work/console.txt" "$work/capture.err")"
  diff "$expected" "$work/console.txt" >"$work/diff.txt" ||
    fail "$what: the console shows otherwise:
$(cat "$work/diff.txt")"
  echo "$what: as expected"
}

echo "--- sudoku-solve.exe"
wine "$solve" --help >"$work/help.txt"
grep -q '数独.txt' "$work/help.txt" || fail "--help into a pipe lacks its Chinese: $(head -3 "$work/help.txt")"
expect_console "sudoku-solve.exe --help" 0 "$work/help.txt" "$solve" --help

# An error naming a file by a name outside every ANSI code page: the name comes from the wide
# command line and goes out through the console whole.
printf 'sudoku-solve: 没有的谜题.txt: No such file or directory\n' >"$work/missing.txt"
expect_console "an error naming 没有的谜题.txt" 2 "$work/missing.txt" "$solve" 没有的谜题.txt

# A puzzle file by a Chinese name is found, and its solution printed.
printf '%s\n' "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......" \
  >"$work/题目.txt"
printf '%s\n' "417369825632158947958724316825437169791586432346912758289643571573291684164875293" \
  >"$work/solved.txt"
expect_console "a puzzle in 题目.txt" 0 "$work/solved.txt" "$solve" 题目.txt

echo "--- sudoku.exe, a window program, started from a console: it has no standard handles"
(cd "$work" && wine "$window" --help) >"$work/window-help.txt"
expect_console "sudoku.exe --help" 0 "$work/window-help.txt" --attach "$window" --help
(cd "$work" && wine "$window" --version) >"$work/window-version.txt"
expect_console "sudoku.exe --version" 0 "$work/window-version.txt" --attach "$window" --version
echo "console under wine: all passed"
