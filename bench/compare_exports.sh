#!/usr/bin/env bash
# Exports a fixed set of documents in every format and anti-aliasing level, to show that a change
# to the renderer or the writers leaves every exported byte as it was.
#
#   bench/compare_exports.sh make EXPORTER DIR      writes the exports (and each run's status
#                                                   and messages) into DIR
#   bench/compare_exports.sh compare EXPORTER REFDIR
#                                                   exports REFDIR's documents with EXPORTER
#                                                   and compares with REFDIR file by file (cmp)
#
# Build the reference EXPORTER from the commit before the change and keep its DIR. The documents:
# the test fixtures, the fuzz corpus seeds, and strips made here (mixed shapes and colours, a
# heavy one, wide ones, tall ones, a negative frame width, another font).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

# write_mixed NAME TILES HEIGHT SCALE FRAME MARGIN: tiles of two kanji (or one letter) with shapes,
# positions, inversion and colours that change from tile to tile, and some equal neighbours.
write_mixed() {
  local name=$1 tiles=$2 height=$3 scale=$4 frame=$5 margin=$6 i
  local -a texts=(山川 田中 A 木 花火 Wg 東京 ソ 雨 xy)
  local -a colors=(0 255 65280 16711680 10485760 16777215 8421504 3355443 12632256 16744448)
  local -a lines=("" "" "" "" "" "" "" "")
  for ((i = 0; i < tiles; i++)); do
    local sep=,
    ((i == 0)) && sep=
    local frameColor=${colors[(i / 3) % 10]}
    lines[0]+="$sep${texts[(i * 7) % 10]}"
    lines[1]+="$sep$((height + (i * 13) % 17 - 8))"
    lines[2]+="$sep$(((i % 5) == 2 ? 1 : 0))"
    lines[3]+="$sep${colors[(i * 3) % 10]}"
    lines[4]+="$sep${colors[(i * 7 + 5) % 10]}"
    lines[5]+="$sep$frameColor"
    lines[6]+="$sep$((i % 4))"
    lines[7]+="$sep$((1 + i % 3))"
  done
  printf '%s\r\n' "Pelvoran SE" "SE1.00,$margin,$frame,25,$scale,15790320" "${lines[@]}" |
    iconv -f UTF-8 -t CP932 >"$name.pvd"
}

# write_simple NAME TILES HEIGHT SCALE: the old benchmark strip, one kanji a tile, all alike.
write_simple() {
  local name=$1 tiles=$2 height=$3 scale=$4 i
  local -a lines=("" "" "" "" "" "" "" "")
  local -a values=("" "$height" 0 10485760 16777215 10485760 0 3)
  for ((i = 0; i < tiles; i++)); do
    local sep=,
    ((i == 0)) && sep=
    lines[0]+="$sep山"
    for j in 1 2 3 4 5 6 7; do lines[j]+="$sep${values[j]}"; done
  done
  printf '%s\r\n' "Pelvoran SE" "SE1.00,6,3,25,$scale,16777215" "${lines[@]}" | iconv -f UTF-8 -t CP932 >"$name.pvd"
}

make_documents() {
  local docs=$1 f
  mkdir -p "$docs"
  for f in "$root"/tests/files/fixtures/*/*.pvd; do cp "$f" "$docs/fixture-$(basename "$f")"; done
  for f in "$root"/fuzz/corpus/project/*; do cp "$f" "$docs/seed-$(basename "$f").pvd"; done
  (
    cd "$docs"
    write_mixed mixed 20 30 100 3 6
    write_mixed mixed-heavy 200 30 200 3 6
    write_mixed mixed-thin-frame 40 24 100 0 2
    write_mixed mixed-negative-frame 12 30 100 -5 6
    write_mixed mixed-tall 8 300 150 7 10
    write_mixed mixed-wide 1500 30 100 3 6
    write_simple simple 20 30 100
    write_simple simple-heavy 200 30 200
    write_simple simple-tall 20 200 100
    write_simple simple-wide 3000 30 100
  )
}

# export_all EXPORTER DOCS OUT: every document in every format and level; each run's exit
# status and messages go beside its output, so that errors must stay the same too.
export_all() {
  local exporter=$1 docs=$2 out=$3 doc name format aa
  mkdir -p "$out"
  for doc in "$docs"/*.pvd; do
    name=$(basename "$doc" .pvd)
    for format in bmp png jpeg svg; do
      for aa in none 2x2 4x4; do
        local base="$out/$name.$aa.$format"
        set +e
        "$exporter" --format "$format" --antialias "$aa" "$doc" "$base" >"$base.log" 2>&1
        echo "status $?" >>"$base.log"
        set -e
        sed -i "s|$out/||g" "$base.log"
      done
    done
  done
  # Another font and style, and the batch path with its workers.
  "$exporter" --format png --antialias 2x2 --font "Liberation Sans" --bold --italic "$docs/mixed.pvd" "$out/mixed.font.png" \
    >"$out/mixed.font.log" 2>&1 || true
  "$exporter" --format png --antialias 4x4 --font "IPAPGothic" --underline --strikeout "$docs/mixed.pvd" "$out/mixed.font2.png" \
    >"$out/mixed.font2.log" 2>&1 || true
  mkdir -p "$out/batch"
  "$exporter" --format png --antialias 4x4 --batch "$out/batch" "$docs"/mixed*.pvd "$docs"/simple.pvd >"$out/batch.log" 2>&1 || true
  sed -i "s|$out/||g; s|$docs/||g" "$out/batch.log" "$out"/*.font*.log
}

case ${1:-} in
make)
  [ $# -eq 3 ] || { echo "usage: $0 make EXPORTER DIR" >&2; exit 2; }
  exporter=$(realpath "$2")
  rm -rf "$3"
  make_documents "$3/documents"
  export_all "$exporter" "$3/documents" "$3/exports"
  echo "$(find "$3/exports" -type f ! -name '*.log' | wc -l) exports in $3/exports"
  ;;
compare)
  [ $# -eq 3 ] || { echo "usage: $0 compare EXPORTER REFDIR" >&2; exit 2; }
  exporter=$(realpath "$2")
  ref=$(realpath "$3")
  new=$(mktemp -d "${TMPDIR:-/tmp}/pelvoran-compare.XXXXXX")
  trap 'rm -rf "$new"' EXIT
  # The reference's own documents: the fixtures and seeds of the tree may have changed since.
  export_all "$exporter" "$ref/documents" "$new/exports"
  same=0 differ=0 outputs=0
  while IFS= read -r -d '' f; do
    rel=${f#"$ref/exports/"}
    if cmp -s "$f" "$new/exports/$rel"; then
      same=$((same + 1))
      case $rel in *.log) ;; *) outputs=$((outputs + 1)) ;; esac
    else
      differ=$((differ + 1))
      echo "differs: $rel"
    fi
  done < <(find "$ref/exports" -type f -print0)
  extra=$(cd "$new/exports" && find . -type f | while read -r f; do [ -e "$ref/exports/$f" ] || echo "$f"; done)
  [ -z "$extra" ] || { echo "new files: $extra"; differ=$((differ + 1)); }
  echo "identical: $same files ($outputs exports), different: $differ"
  [ "$differ" -eq 0 ]
  ;;
*)
  echo "usage: $0 make EXPORTER DIR | compare EXPORTER REFDIR" >&2
  exit 2
  ;;
esac
