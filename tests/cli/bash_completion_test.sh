#!/bin/bash
# The bash completion of pelvoran-export offers every option that --help lists and no other, the
# formats and anti-aliasing names after their options, folders after --batch, the templates'
# names and files after --template, files elsewhere.
# Usage: bash_completion_test.sh PROGRAM COMPLETION_FILE
set -eu
program=$1
completion=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# compopt works only while completing; outside it, it must not stop the test.
compopt() { :; }
# shellcheck source=/dev/null
. "$completion"

# Completes the words as if the cursor stood at the end of the last one; one answer per line.
complete_words() {
    COMP_WORDS=("$program" "$@")
    COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
    COMPREPLY=()
    _pelvoran_export
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}
expect() {
    local expected=$1
    shift
    local got
    got=$(complete_words "$@")
    [ "$got" = "$expected" ] || fail "completing '$*' gave '$got', not '$expected'"
}

"$program" --help | grep -oE '(^|[^[:alnum:]_-])--[a-z][a-z0-9-]*' | sed -E 's/^[^-]*//' | grep -vx -- '--vers' | sort -u >"$work/help"
complete_words -- "--" >"$work/completed"
diff "$work/help" "$work/completed" >&2 || fail "the options completed differ from those of --help"

expect $'jpeg\njpg' --format j
expect $'bmp\njpeg\njpg\npng\nsvg' --format ""
expect $'2x2' --antialias 2
expect $'none' --antialias n
expect $'--text\n--text-encoding\n--text-file' --text
expect $'cp932' --text-encoding c
expect $'--quiet' --q

cd "$work"
mkdir out outside
touch title.pvd titles.txt
expect $'out\noutside' --batch o
expect $'title.pvd\ntitles.txt' --format png tit
# The shipped templates beside the program, and a user's own, by name; files as well.
export XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/none"
mkdir -p "$work/data/pelvoran/templates"
cp "$(dirname "$program")/templates/縁取り.pvd" "$work/data/pelvoran/templates/縁の自作.pvd"
expect $'縁の自作\n縁取り' --template 縁
expect $'title.pvd\ntitles.txt' --template tit
