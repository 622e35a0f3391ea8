#!/bin/sh
# The real program under Xvfb: two tiles typed into "文字" and added with Return, then Ctrl+Z and
# Ctrl+Shift+Z, then the first row dragged with the mouse below the second. After each step the
# preview on a screenshot of the screen must hold exactly the pixels that pelvoran-export writes
# for the same document. Ctrl+E in the text box opens the export chooser. Then the window is
# closed through the menu and the question answered.
# Usage: window_end_to_end.sh path/to/pelvoran path/to/pelvoran-export [screenshot.png]
set -eu
program=$1
exporter=$2
keep_shot=${3:-}
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/../support/x_session.sh"

# The documents the window should show, as project files (CR LF lines): the start-up style
# (height 30, frame and text colour 10485760, white fill, plain rectangle, bottom).
project() {
    texts=$1 heights=$2 zeros=$3 blues=$4 whites=$5 shapes=$6 bottoms=$7
    printf 'Pelvoran SE\r\nSE1.00,6,3,25,100,16777215\r\n%s\r\n%s\r\n%s\r\n%s\r\n%s\r\n%s\r\n%s\r\n%s\r\n' \
        "$texts" "$heights" "$zeros" "$blues" "$whites" "$blues" "$shapes" "$bottoms"
}
project A 30 0 10485760 16777215 0 3 >"$work/one.pvd"
project A,B 30,30 0,0 10485760,10485760 16777215,16777215 0,0 3,3 >"$work/two.pvd"
project B,A 30,30 0,0 10485760,10485760 16777215,16777215 0,0 3,3 >"$work/swapped.pvd"
"$exporter" "$work/one.pvd" "$work/one-strip.png" || fail "the exporter failed on one tile"
"$exporter" "$work/two.pvd" "$work/two-strip.png" || fail "the exporter failed on two tiles"
"$exporter" "$work/swapped.pvd" "$work/swapped-strip.png" || fail "the exporter failed on the swapped tiles"
# The preview shows the strip at its top-left corner on the background colour (white): each
# expectation is the strip on white, in one region larger than the two-tile strip, so that a
# tile too many shows too.
region=$(identify -format '%[fx:w+40]x%[fx:h+20]' "$work/two-strip.png")
for strip in one two swapped; do
    convert "$work/$strip-strip.png" -background white -gravity NorthWest -extent "$region" "$work/$strip.png"
done

start_xvfb
# The recent files and recovery files of this run stay out of the user's settings and state.
XDG_CONFIG_HOME="$work/config"
XDG_STATE_HOME="$work/state"
export XDG_CONFIG_HOME XDG_STATE_HOME

"$program" >"$work/app.log" 2>&1 &
app_pid=$!

window=$(wait_window 'Pelvoran \(SecondEdition\)') || fail "the window did not appear"

# Without a window manager the window stands where the program put it.
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X" -eq 241 ] && [ "$Y" -eq 148 ] || fail "window at $X,$Y, not 241,148"
[ "$WIDTH" -eq 697 ] || fail "window width $WIDTH, not 697"
menu=$((HEIGHT - 479 - 22))   # the menu bar above the 697 x 479 client area, the 22-pixel status bar below
cx=$X
cy=$((Y + menu))
px=$((cx + 8 + 2))       # the preview area's top-left corner
py=$((cy + 8 + 2))

# Waits until the preview region holds exactly the expectation `$1`.png; the last screenshot
# stays in shot.png.
preview_shows() {
    start_waiting
    while :; do
        import -window root "$work/shot.png"
        convert "$work/shot.png" -crop "$region+$px+$py" +repage "$work/region.png"
        differing=$(compare -metric AE "$work/region.png" "$work/$1.png" null: 2>&1) || true
        [ "$differing" = "0" ] && return 0
        waited_too_long && { echo "$differing"; return 1; }
        sleep 0.05
    done
}

# At start-up the focus is in "文字": type, Return adds.
xdotool windowfocus --sync "$window"
xdotool type --delay 20 "A"
xdotool key Return
differing=$(preview_shows one) || fail "after one tile, $differing pixels differ from the exporter's"
xdotool type --delay 20 "B"
xdotool key Return
differing=$(preview_shows two) || fail "after two tiles, $differing pixels differ from the exporter's"
# The tile list shows the rows: the first row's fill (white) at the left.
pixel() { convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1; }
[ "$(pixel $((cx + 8 + 3)) $((cy + 176 + 10)))" = '#FFFFFF' ] || fail "no tile list row"
[ -n "$keep_shot" ] && cp "$work/shot.png" "$keep_shot"

# The text box has no typing of its own left: the keys undo and redo the last Add.
xdotool key ctrl+z
differing=$(preview_shows one) || fail "after Ctrl+Z, $differing pixels differ from the one-tile export"
xdotool key ctrl+shift+z
differing=$(preview_shows two) || fail "after Ctrl+Shift+Z, $differing pixels differ from the two-tile export"

# A row dragged with the mouse below the next one moves its tile there (rows of 16 pixels).
row_x=$((cx + 8 + 60))
xdotool mousemove --sync "$row_x" $((cy + 176 + 8)) mousedown 1
for step in 4 8 12 16 20 24 28; do
    xdotool mousemove --sync "$row_x" $((cy + 176 + 8 + step)); sleep 0.02
done
xdotool mouseup 1
# The moved row stays selected, and the preview outlines its tile; a click on the preview's
# empty bottom-right corner selects no tile, and the preview shows the strip alone.
xdotool mousemove --sync $((px + 670)) $((py + 110)) click 1
differing=$(preview_shows swapped) || fail "after dragging the first row below the second, $differing pixels differ"

# Ctrl+E in "文字" starts the export (on X11 a text box would take it as "to the end of the line").
xdotool mousemove --sync $((cx + 280 + 50)) $((cy + 184 + 10)) click 1
xdotool key ctrl+e
# The chooser is the visible window that is not the main window.
other_window() { xdotool search --onlyvisible --name '.' 2>/dev/null | grep -vx "$window" | head -n 1; }
start_waiting
while [ -z "$(other_window)" ]; do
    waited_too_long && fail "Ctrl+E in the text box opened no export chooser"; sleep 0.05
done
xdotool windowfocus --sync "$(other_window)"
xdotool key Escape
start_waiting
while [ -n "$(other_window)" ]; do
    waited_too_long && fail "the export chooser did not close"; sleep 0.05
done

# Close through "終了(&Q)": the unsaved tiles bring the question; "はい(&Y)" is the default.
close_through_menu "$window" "no closing question"
echo "PASS"
