#!/usr/bin/env bash
# A 数独.txt whose first item is 1 GiB long and whose other 80 items are 1 MiB each, read with
# 读取 on a real X server (Xvfb) under an address-space limit: a cell keeps any text, but the
# toolkit is given only its first characters to paint and measure, so memory stays near the
# file's size, the board paints, the arrows answer, and Esc ends the program with status 0.
# (Laying out the whole texts once took 9 GB and crashed, and made every arrow key take 27 s.)
#   long_cell_text.sh PROGRAM [SANITIZED]   SANITIZED=1: skipped, as a sanitizer's shadow
#   memory does not fit under the limit
set -euo pipefail

program="$(realpath "$1")"
if [ "${2:-0}" = 1 ]; then
  echo "SKIPPED: a sanitizer's shadow memory does not fit under an address-space limit"
  exit 77
fi
source "$(dirname "$0")/x_server.sh"

# The program reads 数独.txt from its own folder.
mkdir "$work/app"
cp "$program" "$work/app/sudoku"
mib=$((1 << 20))
{
  head -c $((1024 * mib)) /dev/zero | tr '\0' 7
  for row in $(seq 9); do
    for column in $(seq 9); do
      [ "$row" -eq 1 ] && [ "$column" -eq 1 ] && continue
      [ "$column" -gt 1 ] && printf ','
      head -c "$mib" /dev/zero | tr '\0' "$column"
    done
    printf '\r\n'
  done
} >"$work/app/数独.txt"

# 4 GiB of address space: the file's 1.1 GiB once, with room for a string's growth and Qt.
(ulimit -v $((4 * 1024 * 1024)); exec "$work/app/sudoku") 2>"$work/app.err" &
app_pid=$!
window=""
for _ in $(seq 400); do
  window="$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1 || true)"
  [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start: $(cat "$work/app.err")"
  sleep 0.05
done
[ -n "$window" ] || fail "no window appeared"
xdotool mousemove 960 400

# Tab goes to the hidden button 读取, Space presses it; then the arrows walk the board.
xdotool key Tab space
xdotool key Tab Tab
xdotool key --delay 20 Right Right Down Down Left End Home Up Up Right
# Blue text in cell (1, 1) and in cell (5, 5) once painted: the first characters of each text.
# Cell (row r, column c) starts at screen pixel (688 - 56 + 60 c, 134 - 58 + 60 r).
painted=""
deadline=$((SECONDS + 120))
while [ "$SECONDS" -lt "$deadline" ]; do
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$work/app.err")"
  import -window root "$work/screen.png"
  blue_11="$(convert "$work/screen.png" -crop 59x59+692+136 +repage -fx '(b>0.8&&r<0.25&&g<0.25)?1:0' \
    -format '%[fx:mean*w*h]' info:)"
  blue_55="$(convert "$work/screen.png" -crop 59x59+932+376 +repage -fx '(b>0.8&&r<0.25&&g<0.25)?1:0' \
    -format '%[fx:mean*w*h]' info:)"
  if [ "${blue_11%.*}" -ge 20 ] && [ "${blue_55%.*}" -ge 20 ]; then
    painted=yes
    break
  fi
  sleep 0.5
done
[ -n "$painted" ] || fail "the long texts were not painted within 120 s"

xdotool key Escape
for _ in $(seq 600); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "still running 60 s after Esc"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "exit status $status; stderr: $(cat "$work/app.err")"
echo "1 passed: a 1 GiB item and 80 of 1 MiB read, painted and left within the limit"
