#!/usr/bin/env bash
# sudoku-solve.exe under wine against the Linux build's sudoku-solve: the same output bytes and
# the same status on every shared set and output form. The ratings and the step-by-step search
# are slow on the larger sets, so they run on the sets named beside them.
#   solve_parity.sh LINUX_SUDOKU_SOLVE WINE_RUN SUDOKU_SOLVE.exe DATA_DIR
set -uo pipefail
linux="$1" wine_run="$2" windows="$3" data="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cases=(  # OPTION: SETS ("-" is no option)
  "-: 17clue top95 hardest se_rated"
  "--candidates: 17clue top95 hardest se_rated"
  "--count: 17clue top95 hardest se_rated"
  "--rate: hardest se_rated"
  "--exact: hardest"
)
failures=0
runs=0
for row in "${cases[@]}"; do
  option="${row%%:*}"
  args=()
  [ "$option" = - ] || args=("$option")
  for set in ${row#*:}; do
    runs=$((runs + 1))
    puzzles="$data/$set.txt"
    "$linux" "${args[@]}" "$puzzles" >"$work/linux.out" 2>"$work/linux.err"
    linux_status=$?
    "$wine_run" "$windows" "${args[@]}" "$puzzles" >"$work/windows.out" 2>"$work/windows.err"
    windows_status=$?
    if [ "$linux_status" -ne "$windows_status" ]; then
      echo "FAIL: $option $set: status $windows_status on Windows, $linux_status on Linux" >&2
      failures=$((failures + 1))
    elif ! cmp -s "$work/linux.out" "$work/windows.out" ||
         ! cmp -s "$work/linux.err" "$work/windows.err"; then
      echo "FAIL: $option $set: the output differs; the first difference:" >&2
      diff "$work/linux.out" "$work/windows.out" | head -n 6 >&2
      diff "$work/linux.err" "$work/windows.err" | head -n 6 >&2
      failures=$((failures + 1))
    fi
  done
done
# Standard input from a shell's pipe, which reads nothing only at its end.
runs=$((runs + 1))
"$linux" <"$data/top95.txt" >"$work/linux.out" 2>&1
cat "$data/top95.txt" | timeout 120 "$wine_run" "$windows" >"$work/windows.out" 2>&1
windows_status=$?
if [ "$windows_status" -ne 0 ] || ! cmp -s "$work/linux.out" "$work/windows.out"; then
  echo "FAIL: top95 through a pipe: status $windows_status (124: it never ended)" >&2
  failures=$((failures + 1))
fi
# A file pattern, which no Windows shell expands: sudoku-solve.exe expands it itself, sorted by
# name, as bash does for the Linux build; a pattern that matches nothing is named in the error.
mkdir "$work/sets"
cp "$data/top95.txt" "$work/sets/b.txt"
cp "$data/hardest.txt" "$work/sets/a.txt"
for pattern in 'sets/*.txt' 'sets/?.txt' 'sets/*.sdk'; do
  runs=$((runs + 1))
  (cd "$work" && "$linux" $pattern) >"$work/linux.out" 2>&1
  linux_status=$?
  (cd "$work" && "$wine_run" "$windows" "$pattern") >"$work/windows.out" 2>&1
  windows_status=$?
  if [ "$windows_status" -ne "$linux_status" ] || ! cmp -s "$work/linux.out" "$work/windows.out"
  then
    echo "FAIL: the pattern $pattern: status $windows_status on Windows, $linux_status on Linux" >&2
    diff "$work/linux.out" "$work/windows.out" | head -n 6 >&2
    failures=$((failures + 1))
  fi
done
echo "$((runs - failures)) of $runs runs byte-identical"
exit $((failures > 0))
