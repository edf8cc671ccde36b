#!/usr/bin/env bash
# Builds the fuzz targets in BUILD_DIR (configured with -DSUDOKU_FUZZ=ON and clang++) and runs
# each for SECONDS over a copy of its seed corpus, so the committed corpus never grows.
# Prints one line per target with the runs done; fails (after running them all) when any
# target crashed or broke an invariant, keeping the input under BUILD_DIR/fuzz-artifacts/<name>/.
#   tests/fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
build_dir="$(cd "$1" && pwd)"
seconds="$2"

# name:max_len. A target's source is tests/fuzz/<name>.cpp and its seeds corpus/<name>/.
targets=(
  split_text:4096      # texts of a few lines; longer ones only repeat the same steps
  text_to_integer:64   # past a few dozen bytes nothing new can happen
  puzzle_file:4096     # a nine-line file with long items and spare lines
  puzzle_text:2048     # a grid with comments, or a few 81-character lines
  solve:400            # one byte a cell, a few more for a list of its own
  cli_io:2048          # an options byte, then a grid file or a few puzzle lines
)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

programs=()
for entry in "${targets[@]}"; do programs+=("fuzz_${entry%%:*}"); done
if ! cmake --build "$build_dir" --target "${programs[@]}" -j"$(nproc)" >"$work/build.log" 2>&1
then
  tail -n 60 "$work/build.log" >&2
  echo "building the fuzz targets failed" >&2
  exit 1
fi

failed=()
for entry in "${targets[@]}"; do
  name="${entry%%:*}"
  max_len="${entry#*:}"
  corpus="$work/$name"
  artifacts="$build_dir/fuzz-artifacts/$name/"
  mkdir -p "$corpus" "$artifacts"
  if [ -d "$here/corpus/$name" ]; then cp -r "$here/corpus/$name/." "$corpus/"; fi
  log="$work/$name.log"
  status=0
  "$build_dir/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" \
    -timeout=10 -artifact_prefix="$artifacts" -print_final_stats=1 "$corpus" >"$log" 2>&1 ||
    status=$?
  done_line="$(grep '^Done [0-9]* runs in ' "$log" | tail -n 1 || true)"
  runs="$(echo "$done_line" | sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\).*/\1 runs in \2 s/p')"
  if [ "$status" -ne 0 ] || [ -z "$runs" ]; then
    echo "$name: FAILED (exit status $status)" >&2
    grep -m 3 -E '^invariant broken|ERROR:|runtime error:' "$log" >&2 || true
    echo "the end of its log:" >&2
    tail -n 40 "$log" >&2
    echo "inputs kept in $artifacts" >&2
    failed+=("$name")
    continue
  fi
  printf '%-16s %s\n' "$name" "$runs"
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing FAILED: ${failed[*]}" >&2
  exit 1
fi
