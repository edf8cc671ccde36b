#!/usr/bin/env bash
# A desktop ties a window to its menu entry by StartupWMClass: the class in the window's
# WM_CLASS must be the one the desktop entry names. The program runs under the name the menu
# entry starts it by, on a private Xvfb.
#   window_class_test.sh PROGRAM DESKTOP_ENTRY
set -euo pipefail
program="$(realpath "$1")"
entry="$2"
source "$(dirname "$0")/../e2e/x_server.sh"

wanted="$(sed -n 's/^StartupWMClass=//p' "$entry")"
[ -n "$wanted" ] || fail "$entry has no StartupWMClass"
command="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"

mkdir "$work/bin"
cp "$program" "$work/bin/$command"
(cd "$work" && PATH="$work/bin:$PATH" exec "$command" 2>"$work/app.err") &
app_pid=$!

window=""
for _ in $(seq 400); do
  window="$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1 || true)"
  [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$work/app.err")"
  sleep 0.05
done
[ -n "$window" ] || fail "no window appeared"

# WM_CLASS(STRING) = "instance", "class"
wm_class="$(xprop -id "$window" WM_CLASS)"
class="$(echo "$wm_class" | sed -n 's/.*= ".*", "\(.*\)"$/\1/p')"
[ "$class" = "$wanted" ] || fail "the window's $wm_class; the desktop entry wants '$wanted'"
echo "window class '$class' as the desktop entry names it"
