#!/usr/bin/env bash
# The Windows packages, made by CPack from the build: the zip holds the two programs and the
# README; the installer, run silently under wine, puts them into the folder it is given, adds
# the Start-menu entry "数独" that starts sudoku.exe and the entry in Apps & features (the
# uninstall key), and its uninstaller takes all that away, its registry keys included.
#   package_test.sh BUILD_DIR WINE_RUN VERSION SUDOKU_SOLVE.exe PUZZLES
set -uo pipefail
build="$1" wine_run="$2" version="$3" built_solve="$4" puzzles="$5"
export WINEPREFIX="${WINEPREFIX:-$build/wine-prefix}"
work="$(mktemp -d)"
# A folder without spaces: the uninstaller run in place (_?=) under wine removes nothing from a
# path with spaces.
target_dir='C:\shudu-package-test'
installed="$WINEPREFIX/drive_c/shudu-package-test"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/数独"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Shudu'
vendor_key='HKLM\Software\Shudu developers'
exported="$WINEPREFIX/drive_c/shudu-package-test.reg"
trap 'rm -rf "$work" "$installed" "$exported"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
package="shudu-$version-win64"

# registry_values KEY: the key's values as reg.exe exports them ("Name"="value", backslashes
# doubled), in UTF-8; fails where there is no such key.
registry_values() {
  rm -f "$exported"
  "$wine_run" reg export "$1" 'C:\shudu-package-test.reg' /y >/dev/null 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$exported" | tr -d '\r'
}

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }

# The zip: the two programs and the README in one folder, nothing else.
listed="$(unzip -Z1 "$work/$package.zip" | sort | tr '\n' ' ')"
expected="$package/ $package/README.txt $package/sudoku-solve.exe $package/sudoku.exe "
[ "$listed" = "$expected" ] || [ "$listed" = "${expected#"$package/ "}" ] ||
  fail "the zip holds: $listed"

# The installer: a 64-bit program (a 32-bit one installs nothing under a 64-bit-only wine and
# still exits 0).
kind="$(file "$work/$package.exe")"
[[ "$kind" == *'PE32+'* ]] || fail "the installer is not 64-bit: $kind"
rm -rf "$installed"
"$wine_run" "$work/$package.exe" /S "/D=$target_dir" || fail "the installer: status $?"
for name in sudoku.exe sudoku-solve.exe README.txt Uninstall.exe; do
  [ -f "$installed/$name" ] || fail "not installed: $name"
done
cmp -s "$installed/README.txt" "$work/_CPack_Packages/win64/NSIS/$package/README.txt" ||
  fail "the installed README differs from the packaged one"
entry="$menu/数独.lnk"
if [ -f "$entry" ]; then
  # The link's text, in its 8-bit and its UTF-16 strings.
  link_text="$(strings "$entry"; strings -el "$entry")"
  [[ "$link_text" == *'shudu-package-test\sudoku.exe'* ]] ||
    fail "the Start-menu entry does not start the installed sudoku.exe"
else
  fail "no Start-menu entry 数独"
fi

# "Apps & features" lists it from its uninstall key: the name, version and publisher it shows,
# the icon, and the uninstaller it runs.
# As reg.exe exports them: backslashes doubled, quotes escaped.
expected_values="$(sed "s/@VERSION@/$version/" <<'EOF'
"DisplayName"="数独 @VERSION@"
"DisplayVersion"="@VERSION@"
"Publisher"="Shudu developers"
"DisplayIcon"="C:\\shudu-package-test\\sudoku.exe"
"UninstallString"="\"C:\\shudu-package-test\\Uninstall.exe\""
EOF
)"
if values="$(registry_values "$uninstall_key")"; then
  while IFS= read -r line; do
    grep -qxF "$line" <<<"$values" || fail "the uninstall key lacks $line; it holds: $values"
  done <<<"$expected_values"
else
  fail "no uninstall key $uninstall_key: the program is not in Apps & features"
fi

# The installed solver solves as the built one does.
head -n 1 "$puzzles" >"$work/puzzle.txt"
solution="$("$wine_run" "$installed/sudoku-solve.exe" "$work/puzzle.txt")" ||
  fail "the installed sudoku-solve.exe: status $?"
[[ "$solution" =~ ^[1-9]{81}$ ]] || fail "the installed sudoku-solve.exe printed '$solution'"
[ "$solution" = "$("$wine_run" "$built_solve" "$work/puzzle.txt")" ] ||
  fail "the installed sudoku-solve.exe answers otherwise than the built one"

# The uninstaller, run in place so that it has finished when wine returns; it cannot remove
# itself while it runs.
"$wine_run" "$installed/Uninstall.exe" /S "_?=$target_dir" || fail "the uninstaller: status $?"
for name in sudoku.exe sudoku-solve.exe README.txt; do
  [ ! -e "$installed/$name" ] || fail "left after uninstalling: $name"
done
[ ! -e "$menu" ] || fail "the Start-menu entry is left after uninstalling"
for key in "$uninstall_key" "$vendor_key"; do
  ! registry_values "$key" >/dev/null || fail "the registry key $key is left after uninstalling"
done

[ "$failures" -eq 0 ] && echo "the zip, the installer, the installed programs and the uninstaller are right"
exit $((failures > 0))
