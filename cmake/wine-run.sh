#!/usr/bin/env bash
# Runs a Windows program of a cross build under wine: wine-run.sh PROGRAM.exe [ARGUMENTS...]
# CMake's emulator for the Windows build, so that ctest and the listing of test programs at
# build time both use it. The wine prefix lives in the build folder (build-win/wine-prefix),
# never in the user's home, unless WINEPREFIX names another.
set -euo pipefail

if [ -z "${WINEPREFIX:-}" ]; then
  build_dir="$(cd "$(dirname "$1")" && pwd)"
  while [ ! -f "$build_dir/CMakeCache.txt" ]; do
    [ "$build_dir" != / ] || { echo "wine-run.sh: $1 is not inside a build folder" >&2; exit 2; }
    build_dir="$(dirname "$build_dir")"
  done
  export WINEPREFIX="$build_dir/wine-prefix"
fi
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"  # no Mono or Gecko prompts

# The first wine process of a new wineserver starts wine's own services, and they would keep
# that process's output pipes open (a caller reading them would wait until the server ends).
# So when no server runs for the prefix, one is started here, kept for 30 s after its last
# program, and wineboot (which also makes the prefix the first time) starts the services with
# no pipe of ours. The lock lets one caller at a time do it. scripts/test.sh keeps a server
# running for the whole Windows stage, and ends it.
mkdir -p "$WINEPREFIX"
{
  flock 9
  status=0
  wineserver -p30 </dev/null >/dev/null 2>&1 9>&- || status=$?
  case "$status" in
    0) wineboot </dev/null >/dev/null 2>&1 9>&- ;;
    2) ;;  # a server is running already
    *) echo "wine-run.sh: wineserver could not start (status $status)" >&2; exit 2 ;;
  esac
} 9>"$WINEPREFIX.lock"

exec wine "$@"
