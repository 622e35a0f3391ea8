#!/bin/sh
# --version prints the program's name and the project's version, --help the usage, both with
# status 0 and before any display is needed. Usage: version_test.sh PROGRAM "NAME VERSION"
set -eu
program=$1
expected=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# No display: a program that started Qt before answering would abort here.
run() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@"; }

version=$(run --version) || fail "--version exited with $?"
[ "$version" = "$expected" ] || fail "--version printed '$version', not '$expected'"
usage=$(run --help) || fail "--help exited with $?"
case $usage in
    Usage:* | 使い方:*) ;;
    *) fail "--help printed no usage: $usage" ;;
esac
