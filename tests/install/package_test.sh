#!/usr/bin/env bash
# The Debian package as a user gets it: cpack makes exactly one .deb, which unpacks (without
# installing) to the expected files; the unpacked programs run and name its version, and so does
# its changelog; and its dependencies, computed from the binaries, name the Qt 6 libraries the
# window links. lintian_test.sh runs Debian's checks on it.
#   package_test.sh BUILD_DIR EXPECTED_LIST VERSION
set -euo pipefail
build="$(realpath "$1")"
expected="$(realpath "$2")"
version="$3"
source "$(dirname "$0")/file_list.sh"

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work/out"/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one .deb, found: ${debs[*]}"
deb="${debs[0]}"
[[ "$(basename "$deb")" == shudu_"$version"_*.deb ]] || fail "unexpected name $(basename "$deb")"

dpkg-deb -x "$deb" "$work/unpacked"
expect_files "$work/unpacked/usr" "$expected"

# The unpacked sudoku-solve solves a puzzle.
puzzle=53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79
solution=534678912672195348198342567859761423426853791713924856961537284287419635345286179
answer="$(echo "$puzzle" | "$work/unpacked/usr/bin/sudoku-solve")" || fail "sudoku-solve failed"
[ "$answer" = "$solution" ] || fail "sudoku-solve printed '$answer'"

# Both unpacked programs name the package's version.
for program in sudoku sudoku-solve; do
  shown="$(QT_QPA_PLATFORM=offscreen "$work/unpacked/usr/bin/$program" --version 2>/dev/null)" ||
    fail "$program --version failed"
  [[ "$shown" == *"$version"* ]] || fail "$program --version printed '$shown', not $version"
done

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = shudu ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Section)" ] || fail "no maintainer or section"
[ "$(field Description | wc -l)" -gt 1 ] || fail "no long description"
# The changelog's latest entry is this version's, of the release date the metainfo gives.
zcat "$work/unpacked/usr/share/doc/shudu/changelog.gz" >"$work/changelog"
entry() { dpkg-parsechangelog -l "$work/changelog" -S "$1"; }
[ "$(entry Version)" = "$version" ] || fail "the changelog's latest entry is $(entry Version)"
released="$(sed -n "s/.*<release version=\"$version\" date=\"\([0-9-]*\)\".*/\1/p" \
  "$work/unpacked/usr/share/metainfo/"*.metainfo.xml)"
[ "$(date -u -d "$(entry Date)" +%F)" = "$released" ] ||
  fail "the changelog dates $version $(entry Date), the metainfo '$released'"
depends="$(dpkg-deb -I "$deb" | sed -n 's/^ *Depends: //p')"
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ ", $depends" == *", $library "* || ", $depends" == *", $library," ]] ||
    fail "Depends does not name $library: $depends"
done
echo "package: $(basename "$deb"), depends: $depends"
