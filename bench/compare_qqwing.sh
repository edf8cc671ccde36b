#!/usr/bin/env bash
# Solves the same puzzle files with sudoku-solve and with qqwing, and prints per file the solve
# time each program reports of itself (start-up and reading left out), the ratio of the two,
# and whether the solutions agree.
#   bench/compare_qqwing.sh [--build DIR] [FILE...]
# DIR is the build folder holding sudoku-solve (default: build/ at the top of the repository);
# the FILEs default to the shared puzzle sets.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(dirname "$here")"
build="$repo/build"
if [ "${1:-}" = "--build" ]; then
  build="$2"
  shift 2
fi
data="$repo/../shared/data"
if [ "$#" -eq 0 ]; then
  set -- "$data/17clue.txt" "$data/top95.txt" "$data/hardest.txt"
fi

solver="$build/sudoku-solve"
[ -x "$solver" ] || { echo "no $solver: build the target sudoku-solve first" >&2; exit 2; }
command -v qqwing >/dev/null || { echo "qqwing is not on PATH" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf '%-14s %8s %16s %11s %9s  %s\n' file puzzles "sudoku-solve ms" "qqwing ms" ratio "same solutions"
ours_sum=0
theirs_sum=0
for file in "$@"; do
  # Exit status 1 only says that some puzzle had no solution; the comparison still holds.
  "$solver" --stats "$file" >"$work/ours" 2>"$work/stats" || [ $? -eq 1 ]
  qqwing --solve --one-line --timer <"$file" >"$work/qqwing"

  # "puzzles 12, solved 12, unsolved 0, total 0.421 ms, mean 35.1 us, worst 67.5 us"
  puzzles="$(sed -n 's/^puzzles \([0-9]*\),.*/\1/p' "$work/stats")"
  ours_ms="$(sed -n 's/.* total \([0-9.]*\) ms.*/\1/p' "$work/stats")"
  # "12 puzzles solved in 0.004422 seconds."
  theirs_s="$(sed -n 's/.* solved in \([0-9.]*\) seconds.*/\1/p' "$work/qqwing")"
  theirs_ms="$(awk -v s="$theirs_s" 'BEGIN { printf "%.3f", s * 1000 }')"

  grep -E '^[1-9]{81}$' "$work/qqwing" >"$work/theirs" || true
  if cmp -s "$work/ours" "$work/theirs"; then same=yes; else same=NO; fi

  ratio="$(awk -v a="$theirs_ms" -v b="$ours_ms" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
  printf '%-14s %8s %16s %11s %8sx  %s\n' "$(basename "$file")" "$puzzles" "$ours_ms" \
    "$theirs_ms" "$ratio" "$same"
  ours_sum="$(awk -v a="$ours_sum" -v b="$ours_ms" 'BEGIN { print a + b }')"
  theirs_sum="$(awk -v a="$theirs_sum" -v b="$theirs_ms" 'BEGIN { print a + b }')"
done
ratio="$(awk -v a="$theirs_sum" -v b="$ours_sum" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
printf '%-14s %8s %16.3f %11.3f %8sx\n' all "" "$ours_sum" "$theirs_sum" "$ratio"
echo "ratio: qqwing's solve time over sudoku-solve's (above 1: sudoku-solve is faster)"
