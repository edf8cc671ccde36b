# Sourced by the Windows programs' tests: tests/e2e's private Xvfb and work folder, then wine
# on it with a prefix of its own in the build folder. Its wineserver starts first and wineboot
# runs once, so that wine's services never hold a test's output open, and it ends with the test.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/x_server.sh"
export WINEPREFIX="$PWD/wine-display-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wine_cleanup() {
  wineserver -k 2>/dev/null || true
  cleanup
}
trap wine_cleanup EXIT
wineserver -p 2>/dev/null || true
wineboot </dev/null >/dev/null 2>&1
