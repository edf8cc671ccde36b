# Sourced by the end-to-end scripts: a work folder, cleanup, fail, and a private Xvfb on a
# 1920 x 1080 screen. The sourcing script sets app_pid while its program runs.
work="$(mktemp -d)"
xvfb_pid=""
app_pid=""

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  kill -0 "$xvfb_pid" 2>/dev/null || echo "Xvfb had ended: $(cat "$work/xvfb.log")" >&2
  exit 1
}

export DBUS_SESSION_BUS_ADDRESS=disabled:  # else LeakSanitizer reports libdbus's memory
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# Xvfb picks a free display number itself and writes it to the descriptor. -noreset: when the
# last client leaves, the server would otherwise reset, and a program started in that moment
# finds no display.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
