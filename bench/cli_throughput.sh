#!/usr/bin/env bash
# Throughput of sudoku-solve on the 17-clue set repeated 8 times: puzzles per second of wall
# time at -j 1 and at -j with every core, best of a few runs each, the ratio of the two, and
# whether it reaches 0.7 x the cores (counting up to 8 of them): below that, handing out the
# work or waiting for the slowest batch costs the threads more than it should. The output of
# the two runs is compared byte for byte.
#   bench/cli_throughput.sh [--build DIR] [--runs N]
# DIR is the build folder holding sudoku-solve (default: build/ at the top of the repository).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(dirname "$here")"
build="$repo/build"
runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--runs N]" >&2; exit 2 ;;
  esac
done
solver="$build/sudoku-solve"
[ -x "$solver" ] || { echo "no $solver: build the target sudoku-solve first" >&2; exit 2; }
set_file="$repo/../shared/data/17clue.txt"
[ -r "$set_file" ] || { echo "no $set_file" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for _ in 1 2 3 4 5 6 7 8; do cat "$set_file"; done >"$work/input"
cores="$(nproc)"

# The best puzzles per second of the runs, from --stats: "..., wall W ms, P puzzles/s, search
# PATH". A line without the rate is an error, not a rate of 0.
best_rate() {  # JOBS
  local best=0 rate
  for _ in $(seq "$runs"); do
    "$solver" -j "$1" --stats "$work/input" >"$work/out_$1" 2>"$work/stats"
    rate="$(sed -n 's/.* \([0-9][0-9]*\) puzzles\/s\(,.*\)\{0,1\}$/\1/p' "$work/stats")"
    [ -n "$rate" ] || { echo "no puzzles/s in: $(cat "$work/stats")" >&2; exit 1; }
    [ "$rate" -gt "$best" ] && best="$rate"
  done
  echo "$best"
}

one="$(best_rate 1)"
all="$(best_rate "$cores")"
cmp -s "$work/out_1" "$work/out_$cores" || { echo "-j $cores printed other lines than -j 1" >&2; exit 1; }
counted=$((cores < 8 ? cores : 8))
puzzles="$(wc -l <"$work/out_1")"
printf 'puzzles %d (17clue x 8), cores %d\n' "$puzzles" "$cores"
printf '%-8s %14s\n' jobs puzzles/s
printf '%-8s %14d\n' 1 "$one" "$cores" "$all"
awk -v one="$one" -v all="$all" -v counted="$counted" 'BEGIN {
  ratio = all / one; expected = 0.7 * counted; verdict = "below it"
  if (ratio >= expected) verdict = "reached"
  printf "speed-up %.2f x, 0.7 x %d cores = %.2f x: %s\n", ratio, counted, expected, verdict
}'
