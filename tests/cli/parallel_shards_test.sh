#!/bin/sh
# A text file split by GNU parallel into slices of 500 lines, each made by its own exporter with
# --first-line, gives the folder that one run gives, file by file.
# Usage: parallel_shards_test.sh PROGRAM TEMPLATE.pvd
set -eu
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
PROGRAM=$1
TEMPLATE=$2
export PROGRAM TEMPLATE

# 2000 lines; every 97th is empty and every 89th blank, so that numbers and strips differ.
awk 'BEGIN { for (n = 1; n <= 2000; ++n) print (n % 97 == 0 ? "" : n % 89 == 0 ? "   " : "第" n "話 その" n % 7) }' \
    >"$work/titles.txt"
[ "$(wc -l <"$work/titles.txt")" -eq 2000 ] || fail "the text file does not have 2000 lines"

mkdir "$work/one" "$work/sharded"
"$PROGRAM" --template "$TEMPLATE" --text-file "$work/titles.txt" --name-pattern 'ep{n}_{text}' --batch "$work/one" \
    || fail "the single run failed"

OUT=$work/sharded
export OUT
# The command as the README gives it; the names come from the environment, so that no path
# needs quoting inside it.
parallel --will-cite --pipe -N 500 -j 4 \
    '"$PROGRAM" --template "$TEMPLATE" --text-file - --first-line $(( ({#} - 1) * 500 + 1 )) --name-pattern "ep{n}_{text}" --batch "$OUT"' \
    <"$work/titles.txt" || fail "a sharded job failed"

count=$(ls "$work/one" | wc -l)
[ "$count" -eq 1958 ] || fail "the single run wrote $count strips, not 1958"
[ -f "$work/one/ep2000_第2000話 その5.png" ] || fail "no strip for line 2000"
(cd "$work/one" && ls) >"$work/one.names"
(cd "$work/sharded" && ls) >"$work/sharded.names"
diff "$work/one.names" "$work/sharded.names" >&2 || fail "the sharded run wrote other names"
while IFS= read -r name; do
    cmp -s "$work/one/$name" "$work/sharded/$name" || fail "$name differs"
done <"$work/one.names"
