#!/usr/bin/env bash
# Times the heavy mixed strip of compare_exports.sh (200 tiles at ScalePercent 200) exported as
# PNG with and without --transparent, in each anti-aliasing mode, with hyperfine.
#   bench/transparent_export.sh EXPORTER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exporter=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
eval "$(sed -n '/^write_mixed()/,/^}/p' "$here/compare_exports.sh")"
cd "$work"
write_mixed mixed-heavy 200 30 200 3 6
for aa in none 2x2 4x4; do
    hyperfine --warmup 2 --runs 20 --export-markdown "$aa.md" \
        -n "$aa" "$exporter --antialias $aa mixed-heavy.pvd plain.png" \
        -n "$aa --transparent" "$exporter --antialias $aa --transparent mixed-heavy.pvd clear.png" >/dev/null
    cat "$aa.md"
done
