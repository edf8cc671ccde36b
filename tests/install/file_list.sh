# Sourced by the install tests: a work folder that goes away, fail, and the comparison of an
# installed tree with the expected list of files.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# expect_files ROOT LIST: every file and link under ROOT, relative to it, is exactly LIST's.
expect_files() {
  local found="$work/found.txt"
  (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort) >"$found"
  LC_ALL=C sort "$2" | diff -u - "$found" >&2 ||
    fail "the files under $1 are not the expected ones (- missing, + unexpected)"
}
