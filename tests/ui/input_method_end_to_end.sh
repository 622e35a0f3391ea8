#!/bin/sh
# Runs input_method_test under Xvfb with ibus and its Anthy engine in hiragana mode, all in a
# scratch home: a D-Bus session, the engine's settings and ibus's address stay in it. Exits 77
# (skipped) with the reason when the machine has no ibus or no engine that composes Japanese.
# (Mozc refuses to run as root, so Anthy is the engine a root CI can run.)
# Usage: input_method_end_to_end.sh path/to/input_method_test
set -eu
test_program=$1
skip() { echo "SKIP: $*"; exit 77; }
# ibus and its Python engines run under the system's own Python.
PATH=/usr/bin:/bin:$PATH
export PATH
for tool in ibus-daemon ibus dbus-run-session gsettings Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || skip "no $tool on this machine"
done
[ -x /usr/libexec/ibus-engine-anthy ] || skip "no ibus engine that composes Japanese (ibus-anthy)"
python3 -c 'import gi' 2>/dev/null || skip "the Anthy engine cannot start: no python3-gi"
gsettings list-keys org.freedesktop.ibus.engine.anthy.common >/dev/null 2>&1 || skip "no settings schema for Anthy"

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
HOME=$work/home
XDG_CONFIG_HOME=$work/config
XDG_CACHE_HOME=$work/cache
XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR

Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
# The waits end as soon as what they wait for has happened; five minutes without it is a hang.
give_up=$(($(date +%s) + 300))
while [ ! -s "$work/display" ]; do
    [ "$(date +%s)" -gt "$give_up" ] && { cat "$work/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# Inside one D-Bus session: the engine starts in hiragana, ibus runs it, the test types.
dbus-run-session -- sh -eu -c '
    gsettings set org.freedesktop.ibus.engine.anthy.common input-mode 0
    # Not daemonized, so that the daemon and the engines it starts are known by their ids and
    # end with the test: an engine outlives "ibus exit".
    ibus-daemon --replace --panel=disable --xim 2>"$1/ibus.log" &
    daemon=$!
    stop_ibus() {
        engines=$(ps -o pid= --ppid "$daemon" 2>/dev/null || true)
        ibus exit 2>/dev/null || true
        # shellcheck disable=SC2086 # one id per word
        [ -n "$engines" ] && kill $engines 2>/dev/null || true
        kill "$daemon" 2>/dev/null || true
    }
    trap stop_ibus EXIT
    give_up=$(($(date +%s) + 300))
    # "ibus engine NAME" exits 1 also when it has set the engine: ask which one runs.
    until ibus engine anthy 2>/dev/null; [ "$(ibus engine 2>/dev/null)" = anthy ]; do
        [ "$(date +%s)" -gt "$give_up" ] && { cat "$1/ibus.log" >&2; echo "FAIL: ibus does not run Anthy" >&2; exit 1; }
        sleep 0.2
    done
    IBUS_ADDRESS=$(ibus address) QT_IM_MODULE=ibus QT_QPA_PLATFORM=xcb "$2"
    status=$?
    exit $status
' sh "$work" "$test_program"
