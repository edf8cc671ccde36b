#!/usr/bin/env bash
# A fatal error in the Windows window program under wine on a private Xvfb: memory running out
# while 读取 reads an item of more than a GiB from 数独.txt under an address-space limit. The
# message goes to standard error, a message box titled 数独 tells it (found with xdotool, its
# text read by message_text.exe) and Enter dismisses it; the program then ends with status -1,
# which wine hands on as 255.
#   fatal.sh MESSAGE_TEXT.exe SUDOKU.exe
set -euo pipefail
message_text="$(realpath "$1")"
program="$(realpath "$2")"
source "$(dirname "$0")/wine_display.sh"

# Wine itself needs about 1.7 GB of address space to start (it reserves its tables), and the
# window starts within 2.4 GB. There the item's string, grown by doubling, holds 1 GiB when it
# asks for 2 GiB, which cannot fit; the item is larger than 1 GiB so that it must.
limit_kib=2400000
mkdir "$work/app"
cp "$program" "$work/app/sudoku.exe"
head -c 1150000000 /dev/zero | tr '\0' 1 >"$work/app/数独.txt"

(cd "$work/app" && ulimit -v "$limit_kib" && exec wine sudoku.exe 2>"$work/app.err") &
app_pid=$!
board=""
for _ in $(seq 400); do
  board="$(xdotool search --onlyvisible --class sudoku.exe 2>/dev/null | head -n1 || true)"
  [ -n "$board" ] && break
  kill -0 "$app_pid" 2>/dev/null ||
    fail "the program ended before showing its window under the limit: $(cat "$work/app.err")"
  sleep 0.05
done
[ -n "$board" ] || fail "no window appeared under the limit"

# With no window manager the keyboard follows the pointer: into the window, then Tab to 读取
# and Space to press it.
eval "$(xdotool getwindowgeometry --shell "$board")"
xdotool mousemove $((X + 100)) $((Y + 100))
xdotool key Tab
xdotool key space

box=""
for _ in $(seq 600); do
  box="$(xdotool search --onlyvisible --name '^数独$' 2>/dev/null | head -n1 || true)"
  [ -n "$box" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended without a message box: $(cat "$work/app.err")"
  sleep 0.05
done
[ -n "$box" ] || fail "no message box appeared; stderr: $(cat "$work/app.err")"
grep -qx 'sudoku: fatal error: out of memory' "$work/app.err" ||
  fail "standard error: $(cat "$work/app.err")"
text="$(wine "$message_text" 数独 | tr -d '\r')" || fail "message_text.exe found no message box"
[ "$text" = "out of memory" ] || fail "the message box says '$text'"
echo "message box: $text"

# The box sits where the pointer cannot be unless moved there; Enter presses its OK.
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
for _ in $(seq 20); do
  xdotool key Return
  for _ in $(seq 20); do kill -0 "$app_pid" 2>/dev/null || break 2; sleep 0.1; done
done
kill -0 "$app_pid" 2>/dev/null && fail "still running after Enter on the message box"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 255 ] || fail "status $status, not 255 (-1)"
echo "fatal error under wine: message, message box, status 255"
