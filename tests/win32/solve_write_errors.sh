#!/usr/bin/env bash
# sudoku-solve.exe's failed writes under wine: a reader that has gone ends the run quietly with
# status 4 (Windows has no SIGPIPE to end it), and any other failed write says why before
# ending with status 4.
#   solve_write_errors.sh WINE_RUN SUDOKU_SOLVE.exe PUZZLES
set -uo pipefail
wine_run="$1" solve="$2" puzzles="$3"
err="$(mktemp)"
trap 'rm -f "$err"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A closed pipe: the reader takes 10 bytes of many thousand lines and closes its end.
"$wine_run" "$solve" "$puzzles" 2>"$err" | head -c 10 >/dev/null
status="${PIPESTATUS[0]}"
[ "$status" -eq 4 ] || fail "closed pipe: status $status, not 4"
[ ! -s "$err" ] || fail "closed pipe: a message: $(cat "$err")"

# A full disk keeps its message.
"$wine_run" "$solve" "$puzzles" >/dev/full 2>"$err"
status=$?
[ "$status" -eq 4 ] || fail "full disk: status $status, not 4"
[ "$(cat "$err")" = "sudoku-solve: cannot write the results: No space left on device" ] ||
  fail "full disk: message '$(cat "$err")'"

[ "$failures" -eq 0 ] && echo "both write failures end as on Linux but for the closed pipe's status"
exit $((failures > 0))
