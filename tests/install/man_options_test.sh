#!/usr/bin/env bash
# The man page documents every option the program's --help lists: each one appears in the page
# as man renders it, outside the synopsis (which lists them without saying what they do).
#   man_options_test.sh PROGRAM PAGE
set -euo pipefail
program="$1"
page="$2"

export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
help="$("$program" --help)"
# Options stand at the start of a line or after a space, bracket or comma: -h, --grid, --grid=FILE.
options="$(echo "$help" | grep -oE '(^|[][ ,])--?[[:alpha:]][[:alnum:]-]*' | sed 's/^[^-]*//' |
  sort -u)"
[ -n "$options" ] || { echo "FAIL: no options found in $program --help" >&2; exit 1; }

text="$(MANWIDTH=200 man --no-hyphenation --no-justification --local-file "$page" 2>/dev/null |
  col -b | awk '/^[A-Z]/ { keep = ($1 != "NAME" && $1 != "SYNOPSIS") } keep')"
[ -n "$text" ] || { echo "FAIL: man renders nothing of $page" >&2; exit 1; }

missing=()
for option in $options; do
  grep -qE -- "(^|[^[:alnum:]-])$option([^[:alnum:]-]|\$)" <<<"$text" || missing+=("$option")
done
[ ${#missing[@]} -eq 0 ] || { echo "FAIL: $page lacks ${missing[*]}" >&2; exit 1; }
echo "$(basename "$page"): all $(echo "$options" | wc -l) options of --help: $(echo $options)"
