#!/usr/bin/env bash
# Runs a Windows test program under wine on a private Xvfb, with a wine prefix of its own
# beside the build (made once, about 8 s), whose wineserver starts here and ends here.
#   on_display.sh PROGRAM [ARGUMENT...]
set -euo pipefail
program="$(realpath "$1")"
shift
source "$(dirname "$0")/wine_display.sh"
wine "$program" "$@"
