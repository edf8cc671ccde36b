#!/usr/bin/env bash
# The Windows program under wine on a private Xvfb, driven by xdotool and looked at with
# ImageMagick: where its window appears, the checkerboard at start, 读取 of 数独.txt beside the
# program through Tab and Space, a typed digit, the calculation on a right-button release, the
# solution read back through Ctrl+A, Ctrl+C and the clipboard, Esc with status 0; a puzzle file
# named on the command line by a Chinese name; a puzzle pasted with Ctrl+V; the fade-in's
# opacity rising; --help and --version into a redirected output.
#   e2e.sh PROGRAM [SCREENSHOT]   SCREENSHOT: where to keep a picture of the solved window
set -euo pipefail

program="$(realpath "$1")"
screenshot="${2:-}"
source "$(dirname "$0")/wine_display.sh"

# The program reads 数独.txt from its own folder: it runs from a copy in a folder of ours.
mkdir "$work/app"
cp "$program" "$work/app/sudoku.exe"
puzzle=(
  "5,3,0,0,7,0,0,0,0" "6,0,0,1,9,5,0,0,0" "0,9,8,0,0,0,0,6,0"
  "8,0,0,0,6,0,0,0,3" "4,0,0,8,0,3,0,0,1" "7,0,0,0,2,0,0,0,6"
  "0,6,0,0,0,0,2,8,0" "0,0,0,4,1,9,0,0,5" "0,0,0,0,8,0,0,7,9")
printf '%s\r\n' "${puzzle[@]}" >"$work/app/数独.txt"
solution="534678912672195348198342567859761423426853791713924856961537284287419635345286179"

# Which board cells hold a digit: "B" for a digit, "." for an empty cell, a row a line.
pattern_of() {  # pattern_of 81-CHARACTER-LINE
  sed 's/[1-9]/B/g; s/0/./g; s/.\{9\}/&\n/g' <<<"$1" | sed '/^$/d'
}
givens="$(printf '%s' "${puzzle[@]}" | tr -d ,)"

# Started from its folder, as Explorer starts it; the program makes its folder the current one.
start_app() {
  (cd "$work/app" && exec wine sudoku.exe "$@" 2>"$work/app.err") &
  app_pid=$!
}

find_window() {
  local id
  for _ in $(seq 400); do
    id="$(xdotool search --onlyvisible --class sudoku.exe 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return; }
    kill -0 "$app_pid" 2>/dev/null ||
      fail "the program ended before showing its window: $(cat "$work/app.err")"
    sleep 0.05
  done
  fail "no window appeared"
}

shoot() {  # shoot FILE
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop 544x543+688+134 +repage "$1"
}

# The board as nine lines of "B" (a cell with at least 20 pixels of blue text) and "."; then
# "checker N", the number of cells whose background 5 pixels inside their corner is not their
# box's blue. Cell (row r, column c) starts at window pixel (-56 + 60 c, -58 + 60 r).
read_board() {  # read_board FILE
  convert "$1" -depth 8 rgb:- | od -An -v -tu1 -w3 | awk '
    {
      x = (NR - 1) % 544; y = int((NR - 1) / 544)
      column = int((x + 56) / 60); row = int((y + 58) / 60)
      if (column < 1 || column > 9 || row < 1 || row > 9) next
      if ($1 <= 60 && $2 <= 60 && $3 >= 200) blue[row, column]++
      if ((x + 56) % 60 == 5 && (y + 58) % 60 == 5) {
        dark = (int((row - 1) / 3) + int((column - 1) / 3)) % 2 == 0
        if (dark && !($1 == 109 && $2 == 188 && $3 == 232)) wrong++
        if (!dark && !($1 == 174 && $2 == 218 && $3 == 242)) wrong++
      }
    }
    END {
      for (row = 1; row <= 9; row++) {
        line = ""
        for (column = 1; column <= 9; column++) line = line (blue[row, column] >= 20 ? "B" : ".")
        print line
      }
      print "checker " wrong + 0
    }'
}

# The cells that show the cursor's dark blue, "r,c:N" with the number of such pixels: the
# current cell's frame is 3 pixels wide along the inside of its 59 x 59 pixels, 672 in all.
marks_of() {  # marks_of FILE
  convert "$1" -depth 8 rgb:- | od -An -v -tu1 -w3 | awk '
    $1 == 0 && $2 == 0 && $3 == 128 {
      x = (NR - 1) % 544; y = int((NR - 1) / 544)
      marked[int((y + 58) / 60) "," int((x + 56) / 60)]++
    }
    END { for (cell in marked) printf "%s:%d\n", cell, marked[cell] }' | sort
}

await_board() {  # await_board FILE PATTERN WHAT
  local seen expected="$2"$'\n'"checker 0"
  for _ in $(seq 40); do
    shoot "$1"
    seen="$(read_board "$1")"
    [ "$seen" = "$expected" ] && return
    sleep 0.25
  done
  fail "$3: the board shows
$seen
expected
$expected"
}

cell_x() { echo $((688 - 56 + 60 * $1 + 30)); }
cell_y() { echo $((134 - 58 + 60 * $1 + 30)); }

echo "--- placement, checkerboard, read, typing, calculation, copy, Esc"
start_app
window="$(find_window)"
geometry="$(xdotool getwindowgeometry "$window")"
grep -q "Position: 688,134" <<<"$geometry" || fail "window placed at: $geometry"
grep -q "Geometry: 544x543" <<<"$geometry" || fail "window size: $geometry"

# With no window manager the keyboard follows the pointer.
xdotool mousemove 960 400
await_board "$work/empty.png" "$(pattern_of "$(printf '0%.0s' {1..81})")" "at start"

# Tab leaves the grid for the first button, 读取, out of sight; Space presses it.
xdotool key Tab
xdotool key space
await_board "$work/read.png" "$(pattern_of "$givens")" "after reading 数独.txt"

# Row 1, column 3 is empty in the puzzle; its digit is 4.
xdotool mousemove "$(cell_x 3)" "$(cell_y 1)" click 1
xdotool type 4
typed="${givens:0:2}4${givens:3}"
await_board "$work/typed.png" "$(pattern_of "$typed")" "after typing 4 into row 1, column 3"
marks="$(marks_of "$work/typed.png")"
[ "$marks" = "1,3:672" ] || fail "the cursor's marks after the click on row 1, column 3: $marks"

xdotool click 3
await_board "$work/solved.png" "$(pattern_of "$solution")" "after the right-button release"
[ -z "$screenshot" ] || cp "$work/solved.png" "$screenshot"

# The whole board as one line, through wine's clipboard and the X server's.
xdotool key ctrl+a ctrl+c
copied=""
for _ in $(seq 40); do
  copied="$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)"
  [ "$copied" = "$solution" ] && break
  sleep 0.25
done
[ "$copied" = "$solution" ] || fail "Ctrl+C copied '$copied', expected $solution"

xdotool key Escape
status=0
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "Esc: the program is still running"
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "Esc: exit status $status; stderr: $(cat "$work/app.err")"

echo "--- a puzzle file named on the command line, by a name no ANSI code page holds whole"
mkdir "$work/app/题目"
printf '%s\n' "$solution" >"$work/app/题目/谜题.txt"
start_app "题目/谜题.txt"
find_window >/dev/null
xdotool mousemove 960 400
await_board "$work/named.png" "$(pattern_of "$solution")" "after opening 题目/谜题.txt"
# An 81-character puzzle pasted with Ctrl+V replaces the board.
printf '%s' "$givens" | xclip -selection clipboard
xdotool key ctrl+v
await_board "$work/pasted.png" "$(pattern_of "$givens")" "after pasting the puzzle"
xdotool key Escape
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
wait "$app_pid" || fail "Esc after opening a named file: exit status $?"
app_pid=""

echo "--- the fade-in: the window's opacity, as wine sets it on the X window, rises to opaque"
start_app
values=()
for _ in $(seq 300); do
  id="$(xdotool search --class sudoku.exe 2>/dev/null | tail -n1 || true)"
  if [ -n "$id" ]; then
    value="$(xprop -id "$id" _NET_WM_WINDOW_OPACITY 2>/dev/null | sed -n 's/.* = //p')"
    # Opaque: wine removes the property.
    if [ -z "$value" ] && [ ${#values[@]} -gt 0 ]; then break; fi
    [ -n "$value" ] && { [ ${#values[@]} -gt 0 ] && [ "${values[-1]}" = "$value" ] || values+=("$value"); }
  fi
  sleep 0.01
done
[ ${#values[@]} -ge 3 ] || fail "the fade-in showed the opacities: ${values[*]:-none}"
for i in $(seq 1 $((${#values[@]} - 1))); do
  [ "${values[i]}" -gt "${values[i - 1]}" ] || fail "the opacity fell during the fade-in: ${values[*]}"
done
xdotool mousemove 960 400
xdotool key Escape
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
wait "$app_pid" || fail "Esc after the fade-in: exit status $?"
app_pid=""

echo "--- help and version, written where the output is redirected, LF line ends as on Linux"
(cd "$work/app" && wine sudoku.exe --version) >"$work/version.txt" || fail "--version: status $?"
grep -qx 'sudoku [0-9.]*' "$work/version.txt" || fail "--version printed: $(od -c "$work/version.txt")"
(cd "$work/app" && wine sudoku.exe --help) >"$work/help.txt" || fail "--help: status $?"
grep -q 'read 数独.txt' "$work/help.txt" || fail "--help lacks its keys: $(head -3 "$work/help.txt")"
if grep -q $'\r' "$work/help.txt"; then fail "--help has CR LF line ends"; fi
echo "e2e under wine: all passed"
