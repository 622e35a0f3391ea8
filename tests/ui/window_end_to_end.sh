#!/bin/sh
# The real program under Xvfb: type a tile text, press "追加" where the layout puts it, check the
# preview's pixels on a screenshot of the screen, then close through the menu and answer the
# closing question. Usage: window_end_to_end.sh path/to/pelvoran [screenshot.png]
set -eu
program=$1
keep_shot=${2:-}
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# A display number that is free: Xvfb writes the one it took.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
tries=0
while [ ! -s "$work/display" ]; do
    tries=$((tries + 1)); [ $tries -gt 200 ] && fail "Xvfb did not start"; sleep 0.05
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset QT_QPA_PLATFORM

"$program" >"$work/app.log" 2>&1 &
app_pid=$!

# Waits until a window of that exact name exists; prints its id.
wait_window() {
    n=0
    while :; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        n=$((n + 1)); [ $n -gt 400 ] && return 1; sleep 0.05
    done
}
window=$(wait_window 'Pelvoran \(SecondEdition\)') || fail "the window did not appear"

# Without a window manager the window stands where the program put it.
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X" -eq 241 ] && [ "$Y" -eq 148 ] || fail "window at $X,$Y, not 241,148"
[ "$WIDTH" -eq 697 ] || fail "window width $WIDTH, not 697"
menu=$((HEIGHT - 479))   # the menu bar above the 697 x 479 client area
cx=$X
cy=$((Y + menu))

xdotool windowfocus --sync "$window"
xdotool type --delay 20 "A"
xdotool mousemove --sync $((cx + 592 + 32)) $((cy + 176 + 12)) click 1

# Pixels of the screen, read after the preview has painted the strip.
pixel() { convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1; }
px=$((cx + 8 + 2))       # the preview area's top-left corner
py=$((cy + 8 + 2))
frame='#0000A0'          # the start-up frame colour, blue 160
n=0
while :; do
    import -window root "$work/shot.png"
    [ "$(pixel "$px" "$py")" = "$frame" ] && break
    n=$((n + 1)); [ $n -gt 100 ] && fail "no strip in the preview (top-left pixel $(pixel "$px" "$py"))"
    sleep 0.05
done

# The tile's frame is 3 pixels wide at its top-left corner, its fill white inside.
[ "$(pixel $((px + 2)) $((py + 2)))" = "$frame" ] || fail "frame not 3 pixels wide"
[ "$(pixel $((px + 3)) $((py + 3)))" = '#FFFFFF' ] || fail "no fill inside the frame"
# The left frame runs down the strip's height; below it the white background.
x=$((px + 1)); y=$py
while [ "$(pixel "$x" "$y")" = "$frame" ]; do y=$((y + 1)); done
height=$((y - py))
[ "$height" -ge 30 ] && [ "$height" -le 80 ] || fail "strip height $height"
[ "$(pixel "$x" $((y + 2)))" = '#FFFFFF' ] || fail "no background below the strip"
# Above the text, the right frame closes the tile's fill.
x=$((px + 3))
right=0
while [ $x -lt $((px + 200)) ]; do
    if [ "$(pixel "$x" $((py + 5)))" = "$frame" ]; then right=$x; break; fi
    x=$((x + 1))
done
[ "$right" -gt $((px + 10)) ] || fail "no right frame"
# The tile list shows one row: its fill (white) at the left, the bold text from x 33.
[ "$(pixel $((cx + 8 + 3)) $((cy + 176 + 10)))" = '#FFFFFF' ] || fail "no tile list row"
[ -n "$keep_shot" ] && cp "$work/shot.png" "$keep_shot"

# Close through "終了(&Q)": the unsaved tile brings the question; "はい(&Y)" is the default.
xdotool key --window "$window" alt+f
sleep 0.2
xdotool key q
question=$(wait_window '確認') || fail "no closing question"
xdotool windowfocus --sync "$question"
xdotool key Return
n=0
while kill -0 "$app_pid" 2>/dev/null; do
    n=$((n + 1)); [ $n -gt 200 ] && fail "the program did not end after yes"; sleep 0.05
done
wait "$app_pid" || fail "the program ended with an error"
app_pid=""
echo "PASS"
