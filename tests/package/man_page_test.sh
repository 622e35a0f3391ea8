#!/bin/sh
# A man page describes exactly the options that its program's --help lists, has the sections a
# reader looks for, and formats without a warning. Usage: man_page_test.sh PROGRAM PAGE
set -eu
program=$1
page=$2
name=$(basename "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Option names: one or two dashes and a letter, not inside a word (anti-aliasing, x-pelvoran).
options() { grep -oE '(^|[^[:alnum:]_-])--?[a-z][a-z0-9-]*' | sed -E 's/^[^-]*//' | sort -u; }

"$program" --help >"$work/help.txt" || fail "$name --help failed"
options <"$work/help.txt" >"$work/help"

# The page's text with roff's minus signs and font changes undone, comments dropped; inside an
# example only the lines that run this program count, since others may run other commands.
awk -v name="$name" '
    /^\.\\"/ { next }
    /^\.EX/ { inExample = 1; next }
    /^\.EE/ { inExample = 0; next }
    { gsub(/\\-/, "-"); gsub(/\\f[BIRP]/, "") }
    inExample && index($0, name " ") != 1 { next }
    { print }
' "$page" >"$work/page.txt"
options <"$work/page.txt" >"$work/page"

if ! cmp -s "$work/help" "$work/page"; then
    echo "options of $name --help (<) and of $(basename "$page") (>) differ:" >&2
    diff "$work/help" "$work/page" | grep '^[<>]' >&2 || true
    exit 1
fi
[ -s "$work/page" ] || fail "no options found in $page"

for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES EXAMPLES "SEE ALSO"; do
    grep -qx "\.SH \"\{0,1\}$section\"\{0,1\}" "$page" || fail "$page has no $section section"
done

# Any warning of the formatter (unknown macro, bad escape, missing glyph) fails the page.
groff -man -Tutf8 -ww -z -k "$page" >"$work/groff.log" 2>&1 || fail "groff failed on $page"
if [ -s "$work/groff.log" ]; then
    cat "$work/groff.log" >&2
    fail "groff warns about $page"
fi
