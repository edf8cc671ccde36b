#!/usr/bin/env bash
# Closing the window while it still fades in, many times over: the real program on a real X
# server (Xvfb) gets Esc as soon as its window is mapped, and in a few more runs at a random
# moment of the first 0.6 s. Every run must end with status 0 and no sanitizer report, though
# fade-in workers are still asleep when the window goes. A run that found the window already
# opaque counts as not run; when every run did, the test is skipped (status 77).
#   close_during_fade_in.sh PROGRAM [RUNS] [RANDOM_RUNS]   SEED=n repeats the random moments
set -euo pipefail

program="$(realpath "$1")"
runs="${2:-50}"
random_runs="${3:-10}"
seed="${SEED:-$$}"
RANDOM="$seed"
source "$(dirname "$0")/x_server.sh"
# With no window manager the keyboard follows the pointer: here it lies inside the window.
xdotool mousemove 960 400

# The window as soon as it is mapped: polled without pause, since xdotool's --sync waits
# half a second.
find_window() {  # find_window WHAT
  local id deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    id="$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return; }
    kill -0 "$app_pid" 2>/dev/null ||
      fail "$1: the program ended before showing its window: $(cat "$work/app.err")"
  done
  fail "$1: no window appeared"
}

# Sanitizers write their reports to stderr; any one of them fails the run.
sanitizer_reports='ERROR: AddressSanitizer|runtime error:|WARNING: ThreadSanitizer|LeakSanitizer'

translucent=0
one_run() {  # one_run WHAT DELAY: Esc DELAY seconds after the window is mapped
  "$program" 2>"$work/app.err" &
  app_pid=$!
  local window opacity status=0
  window="$(find_window "$1")"
  [ "$2" = 0 ] || sleep "$2"
  # Qt keeps the opacity property on the window only while it is not yet opaque.
  opacity="$(xprop -id "$window" _NET_WM_WINDOW_OPACITY 2>/dev/null || true)"
  xdotool key Escape
  for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app_pid" 2>/dev/null && fail "$1: still running 15 s after Esc"
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "$1: exit status $status; stderr: $(cat "$work/app.err")"
  if grep -Eq "$sanitizer_reports" "$work/app.err"; then
    fail "$1: a sanitizer report: $(cat "$work/app.err")"
  fi
  if grep -q " = " <<<"$opacity" && [ "${opacity##* = }" != 4294967295 ]; then
    translucent=$((translucent + 1))
  fi
}

echo "--- Esc as soon as the window is mapped, $runs times"
for run in $(seq "$runs"); do one_run "run $run" 0; done

echo "--- Esc at a random moment of the first 0.6 s, $random_runs times (SEED=$seed)"
for run in $(seq "$random_runs"); do
  delay="0.$(printf '%03d' $((RANDOM % 600)))"
  one_run "random run $run, Esc ${delay} s after mapping" "$delay"
done

# A run whose window was already opaque at Esc closed no fading window: it proved nothing and
# counts as not run (a loaded machine may map late now and then). With none left, the test did
# not run at all.
not_run=$((runs + random_runs - translucent))
echo "$translucent passed, 0 failed, $not_run not run (the window was already opaque at Esc)"
if [ "$translucent" -eq 0 ]; then
  echo "SKIPPED: no run closed the window while it was fading in"
  exit 77
fi
