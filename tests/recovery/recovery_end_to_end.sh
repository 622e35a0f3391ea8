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

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/app.log" ] && { echo "--- the program printed:" >&2; cat "$work/app.log" >&2; }
    exit 1
}
# Each wait ends as soon as what it waits for has happened; five minutes without it is a hang.
patience=300
start_waiting() { give_up=$(($(date +%s) + patience)); }
waited_too_long() { [ "$(date +%s)" -gt "$give_up" ]; }

# -noreset: the server resets once its last client (the killed program) has gone, and a program
# that connects meanwhile is refused.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
start_waiting
while [ ! -s "$work/display" ]; do
    waited_too_long && fail "Xvfb did not start"; sleep 0.05
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
# The display takes clients once a client gets in; a program started before that ends at once.
start_waiting
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    waited_too_long && fail "Xvfb takes no clients"; sleep 0.05
done
unset QT_QPA_PLATFORM
XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
export XDG_CONFIG_HOME XDG_STATE_HOME
folder=$XDG_STATE_HOME/pelvoran/recovery

wait_window() {
    start_waiting
    while :; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        # In this subshell the ended program stays a zombie (only the script reaps it), and
        # kill -0 still reaches a zombie: its state in /proc tells.
        case "$(sed -E 's/^[0-9]+ \(.*\) (.).*/\1/' "/proc/$app_pid/stat" 2>/dev/null)" in
        "" | Z) return 1 ;;
        esac
        waited_too_long && return 1; sleep 0.05
    done
}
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
xdotool windowfocus --sync "$window"
xdotool key --window "$window" alt+f
popup() { xdotool search --onlyvisible --class '.' 2>/dev/null | grep -vx "$window" | head -n 1; }
start_waiting
while [ -z "$(popup)" ]; do
    waited_too_long && fail "Alt+F opened no file menu"; sleep 0.05
done
xdotool key q
question=$(wait_window '確認') || fail "closing did not ask about the recovered tiles"
xdotool windowfocus --sync "$question"
xdotool key Return
start_waiting
while kill -0 "$app_pid" 2>/dev/null; do
    waited_too_long && fail "the program did not end after yes"; sleep 0.05
done
wait "$app_pid" || fail "the program ended with an error"
app_pid=""
[ -z "$(ls "$folder")" ] || fail "a clean close left $(ls "$folder")"
echo "PASS"
