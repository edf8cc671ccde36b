#!/usr/bin/env bash
# The real program on a real X server (Xvfb, 1920 x 1080): where its window appears, the read
# command through the keyboard, typing into a cell, the calculation on a right click, what the
# board then shows, a whole puzzle typed by keys with the cursor's frame where the keys go, undo
# after a calculation, a puzzle file named on the command line and the solution copied out, and
# closing with Esc, also while the window is still fading in.
#   run.sh PROGRAM [SCREENSHOT]   SCREENSHOT: where to keep a picture of the solved window
set -euo pipefail

program="$(realpath "$1")"
screenshot="${2:-}"
source "$(dirname "$0")/x_server.sh"

# The program reads 数独.txt from its own folder: it runs from a copy in a folder of ours.
mkdir "$work/app"
cp "$program" "$work/app/sudoku"
puzzle=(
  "5,3,0,0,7,0,0,0,0" "6,0,0,1,9,5,0,0,0" "0,9,8,0,0,0,0,6,0"
  "8,0,0,0,6,0,0,0,3" "4,0,0,8,0,3,0,0,1" "7,0,0,0,2,0,0,0,6"
  "0,6,0,0,0,0,2,8,0" "0,0,0,4,1,9,0,0,5" "0,0,0,0,8,0,0,7,9")
printf '%s\r\n' "${puzzle[@]}" >"$work/app/数独.txt"

# Which board cells hold a digit, from the givens: "B" for a digit, "." for an empty cell.
givens_pattern() {
  local line
  for line in "${puzzle[@]}"; do
    line="${line//,/}"
    line="${line//[1-9]/B}"
    echo "${line//0/.}"
  done
}

start_app() {  # start_app [ARGUMENT...], in the current folder
  "$work/app/sudoku" "$@" 2>"$work/app.err" &
  app_pid=$!
}

# The program's visible window, polled often: xdotool's own --sync waits half a second.
find_window() {
  local id
  for _ in $(seq 400); do
    id="$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return; }
    kill -0 "$app_pid" 2>/dev/null ||
      fail "the program ended before showing its window: $(cat "$work/app.err")"
    sleep 0.05
  done
  fail "no window appeared"
}

# Waits for the program to end and checks its status.
expect_exit() {  # expect_exit STATUS WHAT
  local status=0
  for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "$2: the program is still running"
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq "$1" ] ||
    fail "$2: exit status $status, expected $1; stderr: $(cat "$work/app.err")"
}

# The window's picture, cut out of the whole screen.
shoot() {  # shoot FILE
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop 544x543+688+134 +repage "$1"
}

# Nine lines of nine cells, "B" where the cell shows blue text pixels and "." elsewhere; then
# "checker N" with the number of cells whose background is not their box's blue, sampled inside
# the band along the edges that the cursor's marks may take; then "marks" and the cells that
# show the marks' dark blue: "r,c" for the current cell's frame (3 pixels wide, 672 pixels),
# "r,c:thin" for fewer, as a selected cell's frame. Cell (row r, column c) starts at window pixel
# (-56 + 60 c, -58 + 60 r); its last pixels are grid line.
read_board() {  # read_board FILE
  # Raw RGB bytes as one "r g b" line per pixel, row after row of the 544-pixel-wide window.
  convert "$1" -depth 8 rgb:- | od -An -v -tu1 -w3 | awk '
    {
      x = (NR - 1) % 544; y = int((NR - 1) / 544); r = $1; g = $2; b = $3
      column = int((x + 56) / 60); row = int((y + 58) / 60)
      if (column < 1 || column > 9 || row < 1 || row > 9) next
      if (r <= 60 && g <= 60 && b >= 200) blue[row, column]++
      if (r == 0 && g == 0 && b == 128) marked[row, column]++
      if ((x + 56) % 60 == 5 && (y + 58) % 60 == 5) {
        dark = (int((row - 1) / 3) + int((column - 1) / 3)) % 2 == 0
        if (dark && !(r == 109 && g == 188 && b == 232)) wrong++
        if (!dark && !(r == 174 && g == 218 && b == 242)) wrong++
      }
    }
    END {
      for (row = 1; row <= 9; row++) {
        line = ""
        for (column = 1; column <= 9; column++) line = line (blue[row, column] >= 20 ? "B" : ".")
        print line
      }
      print "checker " wrong + 0
      marks = "marks"
      for (row = 1; row <= 9; row++) {
        for (column = 1; column <= 9; column++) {
          if (marked[row, column] >= 672) marks = marks " " row "," column
          else if (marked[row, column]) marks = marks " " row "," column ":thin"
        }
      }
      print marks
    }'
}

# Looks at the window until the board shows the pattern, for up to ten seconds: the program
# answers at its own pace, slower under the sanitizers. MARKS, when given, is the list of cells
# that must carry the cursor's marks ("9,9"; "" for none).
await_board() {  # await_board FILE PATTERN WHAT [MARKS]
  local seen expected="$2"$'\n'"checker 0"
  [ $# -ge 4 ] && expected="$expected"$'\n'"marks${4:+ $4}"
  for _ in $(seq 40); do
    shoot "$1"
    seen="$(read_board "$1")"
    [ $# -ge 4 ] || seen="$(sed '$d' <<<"$seen")"
    [ "$seen" = "$expected" ] && return
    sleep 0.25
  done
  fail "$3: the board shows
$seen
expected
$expected"
}

# Screen position of the centre of board cell (row, column).
cell_x() { echo $((688 - 56 + 60 * $1 + 30)); }
cell_y() { echo $((134 - 58 + 60 * $1 + 30)); }

echo "--- placement, read, typing, calculation, Esc"
start_app
window="$(find_window)"
geometry="$(xdotool getwindowgeometry "$window")"
grep -q "Position: 688,134" <<<"$geometry" || fail "window placed at: $geometry"
grep -q "Geometry: 544x543" <<<"$geometry" || fail "window size: $geometry"

# With no window manager the keyboard follows the pointer.
xdotool mousemove 960 400
await_board "$work/empty.png" "$(printf '.........\n%.0s' {1..9})" "at start"

# Tab leaves the grid for the first button, 读取, out of sight; Space presses it.
xdotool key Tab
xdotool key space
givens="$(givens_pattern)"
await_board "$work/read.png" "$givens" "after reading the puzzle file"

# Row 1, column 3 is empty in the puzzle; its digit is 4.
xdotool mousemove "$(cell_x 3)" "$(cell_y 1)" click 1
xdotool type 4
typed="$(sed '1s/^\(..\)./\1B/' <<<"$givens")"
await_board "$work/typed.png" "$typed" "after typing a digit"

xdotool mousemove 960 400 click 3
await_board "$work/solved.png" "$(printf 'BBBBBBBBB\n%.0s' {1..9})" "after calculating"
[ -n "$screenshot" ] && cp "$work/solved.png" "$screenshot"

xdotool key Escape
expect_exit 0 "closing with Esc"

echo "--- a puzzle typed by keys alone, solved, and undone"
# top95's first puzzle: a digit key fills the current cell, the arrows move on. The keyboard
# starts on row 1, column 1 without a click.
typed_puzzle="4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"
start_app
find_window >/dev/null
xdotool mousemove 960 400
keys=()
for i in $(seq 0 80); do
  digit="${typed_puzzle:i:1}"
  [ "$digit" != "." ] && keys+=("$digit")
  if [ "$i" -lt 80 ]; then
    if [ $((i % 9)) -eq 8 ]; then keys+=(Down Home); else keys+=(Right); fi
  fi
done
xdotool key --delay 5 "${keys[@]}"
typed_pattern="$(fold -w9 <<<"${typed_puzzle//[1-9]/B}")"
# The cursor's frame is on the last cell typed, and on no other.
await_board "$work/typed-puzzle.png" "$typed_pattern" "after typing a puzzle" "9,9"
xdotool mousemove 960 400 click 3
await_board "$work/typed-solved.png" "$(printf 'BBBBBBBBB\n%.0s' {1..9})" \
  "after calculating the typed puzzle"
xdotool key ctrl+z
await_board "$work/undone.png" "$typed_pattern" "after undoing the calculation"
xdotool key Escape
expect_exit 0 "closing after undo"

echo "--- a .sdk file named on the command line, solved, and copied out"
# Relative to the folder the program starts in, which is not the program's own.
mkdir "$work/start"
printf '# top95, 1\n%s\n' $(fold -w9 <<<"$typed_puzzle") >"$work/start/puzzle.sdk"
cd "$work/start"
start_app puzzle.sdk
cd - >/dev/null
find_window >/dev/null
xdotool mousemove 960 400
await_board "$work/opened.png" "$typed_pattern" "after opening puzzle.sdk"
xdotool click 3
await_board "$work/opened-solved.png" "$(printf 'BBBBBBBBB\n%.0s' {1..9})" \
  "after calculating the opened puzzle"
xdotool key ctrl+a ctrl+c
copied="$(timeout 10 xclip -o -selection clipboard)"
solution="417369825632158947958724316825437169791586432346912758289643571573291684164875293"
[ "$copied" = "$solution" ] || fail "the board copied out: '$copied', expected $solution"
xdotool key Escape
expect_exit 0 "closing after copying"

echo "--- Esc while the window fades in"
start_app
window="$(find_window)"
xdotool mousemove 960 400
# Qt keeps the opacity property on the window while it is not yet opaque.
opacity="$(xprop -id "$window" _NET_WM_WINDOW_OPACITY 2>/dev/null || true)"
xdotool key Escape
expect_exit 0 "closing during the fade-in"
grep -q " = " <<<"$opacity" || fail "the window was already opaque when Esc came: $opacity"
[ "${opacity##* = }" != "4294967295" ] || fail "the window was already opaque when Esc came"

echo "4 passed, 0 failed"
