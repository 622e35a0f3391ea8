#!/bin/sh
# Makes the README's pictures of the shipped templates with the built exporter and ImageMagick:
# docs/templates.png, every shipped template applied to its own name (4x4 anti-aliasing), and
# docs/transparent-strip.png, a strip exported with --transparent laid over a checkerboard.
# Usage: templates/make_pictures.sh [BUILD_DIR]   (default: build)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
export_program="$build/cli/pelvoran-export"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
font=$(fc-match -f '%{file}' IPAGothic)

# Only the shipped templates, whatever the user keeps.
export XDG_DATA_HOME="$work/none" XDG_DATA_DIRS="$work/none"
set --
for name in $("$export_program" --list-templates); do
    "$export_program" --template "$name" --text "$name" --antialias 4x4 "$work/$name.png"
    set -- "$@" -label "$name" "$work/$name.png"
done
montage "$@" -font "$font" -pointsize 14 -tile 3x -geometry +14+10 -background '#ececec' \
    -define png:exclude-chunks=date,time docs/templates.png

"$export_program" --template 丸文字 --text "透明な背景のタイトル" --antialias 4x4 --transparent "$work/clear.png"
size=$(identify -format '%wx%h' "$work/clear.png")
convert -size "$size" pattern:checkerboard "$work/clear.png" -composite -bordercolor '#888888' -border 1 \
    -define png:exclude-chunks=date,time docs/transparent-strip.png
