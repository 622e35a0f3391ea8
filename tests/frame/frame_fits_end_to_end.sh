#!/bin/sh
# The window in a real window manager's frame (openbox under Xvfb) on a 1366 x 768 screen at
# scales 1, 1.5 and 2, where the whole frame fits, and on an 800 x 600 screen at scale 2, where
# the window opens maximised.
# Usage: frame_fits_end_to_end.sh path/to/frame_fit_test
set -eu
test_program=$1
work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
stop_screen() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
    wm_pid="" xvfb_pid=""
}
cleanup() { stop_screen; rm -rf "$work"; }
trap cleanup EXIT
trap "exit 1" INT TERM

fail() { echo "FAIL: $*" >&2; exit 1; }
# Each wait ends as soon as what it waits for has happened; five minutes without it is a hang.
patience=300
wait_for_file() {
    give_up=$(($(date +%s) + patience))
    while [ ! -s "$1" ]; do
        [ "$(date +%s)" -gt "$give_up" ] && fail "$2"
        sleep 0.05
    done
}

# openbox keeps its own files under HOME; nothing of this run stays in the user's.
HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_STATE_HOME=$work/state
mkdir -p "$HOME"
export HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME

run_at() {
    screen=$1 scale=$2 maximised=$3
    rm -f "$work/display" "$work/ready"
    Xvfb -displayfd 3 -noreset -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_for_file "$work/display" "Xvfb did not start"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    # The window manager says it has taken the screen by running its start-up command.
    openbox --startup "touch $work/ready-flag" >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    give_up=$(($(date +%s) + patience))
    while [ ! -e "$work/ready-flag" ]; do
        [ "$(date +%s)" -gt "$give_up" ] && fail "openbox did not start"
        sleep 0.05
    done
    rm -f "$work/ready-flag"
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale PELVORAN_EXPECT_MAXIMISED=$maximised \
        "$test_program" theRealFrameFits >"$work/test.log" 2>&1 || {
        cat "$work/test.log" >&2
        fail "$screen at scale $scale"
    }
    grep -q '^PASS   : FrameFitTest::theRealFrameFits()' "$work/test.log" || {
        cat "$work/test.log" >&2
        fail "$screen at scale $scale did not run"
    }
    echo "ok: $screen at scale $scale"
    stop_screen
}

run_at 1366x768 1 0
run_at 1366x768 1.5 0
run_at 1366x768 2 0
run_at 800x600 2 1
