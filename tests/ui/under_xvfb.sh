#!/bin/sh
# Runs a window test on a real X server of its own (Xvfb, no window manager): what a desktop
# does for focus and activation is then the program's own doing.
# Usage: under_xvfb.sh path/to/test [test arguments]
set -eu
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# A display number that is free: Xvfb writes the one it took. Five minutes without it is a hang.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
give_up=$(($(date +%s) + 300))
while [ ! -s "$work/display" ]; do
    if [ "$(date +%s)" -gt "$give_up" ]; then
        echo "FAIL: Xvfb did not start" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM
# Settings and recent files of the run stay out of the user's.
XDG_CONFIG_HOME="$work/config"
export XDG_CONFIG_HOME
"$@"
