#!/bin/bash
# The bash completion of pelvoran-export offers every option that --help lists and no other, the
# formats and anti-aliasing names after their options, folders after --batch, files elsewhere.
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
    COMP_WORDS=(pelvoran-export "$@")
    COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
    COMPREPLY=()
    _pelvoran_export
    printf '%s\n' "${COMPREPLY[@]}" | sort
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
expect $'--text\n--text-file' --text
expect $'--quiet' --q

cd "$work"
mkdir out outside
touch title.pvd titles.txt
expect $'out\noutside' --batch o
expect $'title.pvd\ntitles.txt' --format png tit
