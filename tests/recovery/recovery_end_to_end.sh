#!/bin/sh
# The real program under Xvfb: two tiles typed and added, the program killed with SIGKILL once
# its recovery file holds them, then started again: the question comes up, Return (復元, the
# default) recovers the tiles into the new window, which keeps them in a file of its own; closing
# it asks about the unsaved tiles, and once it has closed no recovery file is left.
# Usage: recovery_end_to_end.sh path/to/pelvoran
set -eu
program=$1
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM

. "$(dirname "$0")/../support/x_session.sh"

start_xvfb
XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
export XDG_CONFIG_HOME XDG_STATE_HOME
folder=$XDG_STATE_HOME/pelvoran/recovery

# Waits until a window's recovery file written by process $1 holds the tile texts A and B.
wait_recovery_file() {
    start_waiting
    while :; do
        for file in "$folder"/window-*.recovery; do
            [ -f "$file" ] || continue
            grep -aq "^process $1 " "$file" && grep -aq "^A,B$(printf '\r')\$" "$file" && return 0
        done
        waited_too_long && return 1; sleep 0.05
    done
}

"$program" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(wait_window 'Pelvoran \(SecondEdition\)') || fail "the window did not appear"
xdotool windowfocus --sync "$window"
xdotool type --delay 20 "A"
xdotool key Return
xdotool type --delay 20 "B"
xdotool key Return
wait_recovery_file "$app_pid" || fail "no recovery file with the two tiles"
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

"$program" >"$work/app.log" 2>&1 &
app_pid=$!
question=$(wait_window '確認') || fail "no recovery question at the next start"
xdotool windowfocus --sync "$question"
xdotool key Return
# Recovered and unsaved, the tiles are the new window's to keep.
wait_recovery_file "$app_pid" || fail "the recovered tiles are not in the new window's file"
[ "$(ls "$folder" | wc -l)" -eq 1 ] || fail "more than the new window's file: $(ls "$folder")"

# Untitled and unsaved: the caption names it so, with the modified mark.
window=$(wait_window '無題\* - Pelvoran \(SecondEdition\)') || fail "the window did not come back as an unsaved untitled document"
close_through_menu "$window" "closing did not ask about the recovered tiles"
[ -z "$(ls "$folder")" ] || fail "a clean close left $(ls "$folder")"
echo "PASS"
