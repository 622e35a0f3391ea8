# Sourced by the scripts that drive the real program under Xvfb (sh, set -eu). The script sets
# `work` (its scratch folder) and `app_pid` (the program, once started) and ends Xvfb
# (`xvfb_pid`) and the program in its own EXIT trap.

# What the program printed goes with a failure, since the scratch folder does not stay.
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/app.log" ] && { echo "--- the program printed:" >&2; cat "$work/app.log" >&2; }
    exit 1
}

# Each wait ends as soon as what it waits for has happened; a slow or busy machine only makes
# it longer. Five minutes without it is a hang.
patience=300
start_waiting() { give_up=$(($(date +%s) + patience)); }
waited_too_long() { [ "$(date +%s)" -gt "$give_up" ]; }

# Starts Xvfb on a free display (it writes the one it took) and exports DISPLAY once the display
# takes a client: a program started before that ends at once. -noreset: the server would reset
# when its last client goes (a killed program) and refuse the program started next.
start_xvfb() {
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    start_waiting
    while [ ! -s "$work/display" ]; do
        waited_too_long && fail "Xvfb did not start"; sleep 0.05
    done
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    start_waiting
    until xdotool getdisplaygeometry >/dev/null 2>&1; do
        waited_too_long && fail "Xvfb takes no clients"; sleep 0.05
    done
    unset QT_QPA_PLATFORM
}

# Waits until a window of that exact name exists; prints its id. Fails at once when the program
# has ended: in this subshell the ended program stays a zombie (only the script reaps it), and
# kill -0 still reaches a zombie, so its state in /proc tells.
wait_window() {
    start_waiting
    while :; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        case "$(sed -E 's/^[0-9]+ \(.*\) (.).*/\1/' "/proc/$app_pid/stat" 2>/dev/null)" in
        "" | Z) return 1 ;;
        esac
        waited_too_long && return 1; sleep 0.05
    done
}

# Closes window $1 through "終了(&Q)" and answers the closing question with Return (はい(&Y),
# the default), failing with $2 when no question comes; the program must then end cleanly.
close_through_menu() {
    xdotool windowfocus --sync "$1"
    xdotool key --window "$1" alt+f
    # The menu is open when its popup shows (a window without a name, so found by its class).
    start_waiting
    while [ -z "$(xdotool search --onlyvisible --class '.' 2>/dev/null | grep -vx "$1" | head -n 1)" ]; do
        waited_too_long && fail "Alt+F opened no file menu"; sleep 0.05
    done
    xdotool key q
    question=$(wait_window '確認') || fail "$2"
    xdotool windowfocus --sync "$question"
    xdotool key Return
    start_waiting
    while kill -0 "$app_pid" 2>/dev/null; do
        waited_too_long && fail "the program did not end after yes"; sleep 0.05
    done
    wait "$app_pid" || fail "the program ended with an error"
    app_pid=""
}
