#!/usr/bin/env bash
# A staged install (DESTDIR) holds exactly the expected files, and what it installs for the
# desktop fits together: the icon the desktop entry names is there, and AppStream's check of an
# installed tree finds the metadata and the desktop entry it launches where a software centre
# looks for them.
#   install_tree_test.sh BUILD_DIR EXPECTED_LIST
set -euo pipefail
build="$1"
expected="$(realpath "$2")"
source "$(dirname "$0")/file_list.sh"

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log" ||
  fail "cmake --install failed: $(cat "$work/install.log")"
expect_files "$work/stage/usr" "$expected"
[ -x "$work/stage/usr/bin/sudoku" ] && [ -x "$work/stage/usr/bin/sudoku-solve" ] ||
  fail "the programs are not executable"
icon="$(sed -n 's/^Icon=//p' "$work/stage/usr/share/applications/"*.desktop)"
[ -f "$work/stage/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
  fail "the desktop entry names the icon '$icon', which is not installed"
appstreamcli validate-tree --no-net --strict "$work/stage" ||
  fail "appstreamcli validate-tree found problems"
echo "install tree: $(wc -l <"$expected") files as expected"
