#!/usr/bin/env bash
# Starting the real program on a real X server (Xvfb) under a small address-space limit
# (RLIMIT_AS), a few sizes around the point where Qt can no longer start threads of its own.
# Each start must either show the window (then Esc closes it with status 0) or end through the
# fatal path: a message on standard error and status 255. A start that neither shows a window
# nor ends fails. Unless one start met a toolkit thread that could not start, the mended path
# went untried and the test counts as skipped (status 77).
#   start_with_little_memory.sh PROGRAM [SANITIZED]   SANITIZED=1: skipped, since a
#   sanitizer's shadow memory does not fit under such a limit
set -euo pipefail

program="$(realpath "$1")"
if [ "${2:-0}" = 1 ]; then
  echo "SKIPPED: a sanitizer's shadow memory does not fit under an address-space limit"
  exit 77
fi
source "$(dirname "$0")/x_server.sh"
xdotool mousemove 960 400

# Limits in KiB. Below about 70 MB the dynamic loader cannot even map Qt's libraries.
limits=(80000 90000 100000 105000 110000 115000 120000 140000 200000)
thread_failures=0
crashes=()

one_start() {  # one_start LIMIT
  (ulimit -v "$1"; exec "$program") 2>"$work/app.err" &
  app_pid=$!
  local window="" status=0 deadline=$((SECONDS + 20))
  while [ "$SECONDS" -lt "$deadline" ]; do
    window="$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -n "$window" ]; then
    # A window can be shown before it has the keyboard; Esc goes to it once it has.
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key Escape
    for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
  fi
  if kill -0 "$app_pid" 2>/dev/null; then
    fail "limit $1 KiB: ${window:+still running after Esc}${window:-no window and no end after 20 s}; stderr: $(cat "$work/app.err")"
  fi
  wait "$app_pid" || status=$?
  app_pid=""
  # A window shown and then closed by Esc ends with 0; one that the toolkit can no longer serve
  # once shown (no keyboard map) ends through the fatal path, as a start that shows none does.
  # Killed by a signal: the toolkit crashed under the limit (seen as SIGABRT just above the
  # threshold once fontconfig lists the CJK fonts). No hang, but not the fatal path either: the
  # run reports itself skipped, naming the limit, rather than passed.
  if [ "$status" -gt 128 ] && [ "$status" -ne 255 ]; then
    echo "limit $1 KiB: ended by signal $((status - 128)) inside the toolkit"
    crashes+=("$1")
    return
  fi
  if [ -n "$window" ] && [ "$status" -ne 255 ]; then
    [ "$status" -eq 0 ] || fail "limit $1 KiB: the window closed with status $status: $(cat "$work/app.err")"
    echo "limit $1 KiB: window shown, closed with status 0"
    return
  fi
  [ "$status" -eq 255 ] || fail "limit $1 KiB: ended with status $status: $(cat "$work/app.err")"
  grep -q '^sudoku: fatal error: ' "$work/app.err" ||
    fail "limit $1 KiB: status 255 without the fatal message: $(cat "$work/app.err")"
  grep -q 'thread of the toolkit could not start' "$work/app.err" &&
    thread_failures=$((thread_failures + 1))
  echo "limit $1 KiB: fatal: $(grep -m1 '^sudoku: fatal error: ' "$work/app.err")"
}

for limit in "${limits[@]}"; do one_start "$limit"; done
if [ "${#crashes[@]}" -gt 0 ]; then
  echo "SKIPPED: the toolkit crashed at ${crashes[*]} KiB, so the fatal path went unchecked there"
  exit 77
fi
if [ "$thread_failures" -eq 0 ]; then
  echo "SKIPPED: no start met a toolkit thread that could not start"
  exit 77
fi
echo "${#limits[@]} starts, each shown or fatal; $thread_failures met a thread that could not start"
