#!/bin/sh
# Retakes docs/screenshot.png: a sixteen-tile project opened, one tile added with Return in
# "文字", the edit menu open. Run it by hand after the window changes; no test runs it.
# Usage: docs/make_screenshot.sh path/to/pelvoran path/to/pelvoran-export [out.png]
set -eu
program=$1
exporter=$2
out=${3:-docs/screenshot.png}
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

"$exporter" --template 丸文字 --text "ペルヴォランSEタイトル帯を作る" --save-project "$work/strip.pvd"

# A display number that is free: Xvfb writes the one it took.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
while [ ! -s "$work/display" ]; do sleep 0.05; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset QT_QPA_PLATFORM
# Empty settings and state: none of this machine's recent files, fonts or scale show, and no
# leftover recovery file asks its question before the window.
HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
mkdir -p "$HOME"
export HOME XDG_CONFIG_HOME XDG_STATE_HOME
"$program" "$work/strip.pvd" >/dev/null 2>&1 &
app_pid=$!

window=""
while [ -z "$window" ]; do
    kill -0 "$app_pid" || { echo "the window did not start" >&2; exit 1; }
    sleep 0.1
    window=$(xdotool search --onlyvisible --name 'Pelvoran' 2>/dev/null | head -n 1) || true
done
# The focus starts in "文字": one character and Return add the seventeenth tile.
xdotool windowfocus --sync "$window"
sleep 1
xdotool type --delay 50 "A"
xdotool key Return
sleep 1
xdotool key alt+e
sleep 1   # the menu's own drawing has to be on the screen before the grab
import -window root "$work/screen.png"

# The picture is the bounding box of the program's visible windows (the main window and the
# menu), each pasted where it stands; the rest of the box, the bare screen, stays transparent.
# +repage drops the crop's page offset, which viewers would otherwise honour.
geometries=$(for id in $(xdotool search --onlyvisible --pid "$app_pid"); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    echo "$X $Y $WIDTH $HEIGHT"
done)
read -r x0 y0 box_w box_h <<EOF
$(echo "$geometries" | awk '
    NR == 1 || $1 < x0 { x0 = $1 } NR == 1 || $2 < y0 { y0 = $2 }
    $1 + $3 > x1 { x1 = $1 + $3 } $2 + $4 > y1 { y1 = $2 + $4 }
    END { print x0, y0, x1 - x0, y1 - y0 }')
EOF
set -- -size "${box_w}x$box_h" xc:none
while read -r x y w h; do
    set -- "$@" "(" "$work/screen.png" -crop "${w}x$h+$x+$y" +repage ")" \
        -geometry "+$((x - x0))+$((y - y0))" -composite
done <<EOF
$geometries
EOF
convert "$@" "$out"
identify "$out"
