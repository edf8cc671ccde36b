#!/usr/bin/env bash
# Debian's own check of the package: lintian finds no error and no warning in the .deb that
# cpack makes, overrides installed with the package aside. cpack runs under a strict umask,
# which must not leave a folder in the package that only root can read.
#   lintian_test.sh BUILD_DIR
# Skipped (77) where lintian is not installed.
set -euo pipefail
command -v lintian >/dev/null || { echo "lintian is not installed"; exit 77; }
build="$(realpath "$1")"
source "$(dirname "$0")/file_list.sh"

(umask 077 && cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=("$work/out"/*.deb)
status=0
lintian --fail-on error,warning "${deb[@]}" >"$work/lintian.log" 2>&1 || status=$?
# What it found; that it runs as root is no finding.
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reported errors or warnings (status $status)"
echo "lintian: no errors or warnings in $(basename "${deb[0]}")"
