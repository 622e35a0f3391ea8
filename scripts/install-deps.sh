#!/bin/sh
# Installs the Debian packages for one purpose: "run" what building and running the program
# needs (scripts/run.sh), "test" that and what its tests, package check, benchmarks and fuzzers
# need besides (scripts/test.sh, scripts/package.sh, scripts/fuzz.sh). Without a purpose, all of
# them. Asks apt only for the packages that are missing, and does nothing when all are installed.
#   scripts/install-deps.sh [run|test]
set -eu
RUN_PACKAGES="
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev qt6-translations-l10n
    zlib1g-dev libjpeg62-turbo-dev
    libfontconfig-dev libharfbuzz-dev libfreetype-dev fonts-ipafont-gothic fonts-liberation2
"
TEST_PACKAGES="
    libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
    xvfb xdotool openbox x11-apps imagemagick librsvg2-bin hyperfine time bindfs
    clang libclang-rt-14-dev
    dpkg-dev file appstream desktop-file-utils groff-base lintian
    ibus ibus-anthy
    parallel python3
"
case "${1:-test}" in
run) PACKAGES=$RUN_PACKAGES ;;
test) PACKAGES="$RUN_PACKAGES $TEST_PACKAGES" ;;
*) echo "usage: scripts/install-deps.sh [run|test]" >&2; exit 2 ;;
esac

missing=""
for package in $PACKAGES; do
    status=$(dpkg-query -W -f '${db:Status-Abbrev}' "$package" 2>/dev/null || true)
    case "$status" in
    ii*) ;;
    *) missing="$missing $package" ;;
    esac
done
[ -n "$missing" ] || exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "install-deps: installing$missing" >&2
$SUDO apt-get update
# shellcheck disable=SC2086 # one word per package
$SUDO apt-get install -y --no-install-recommends $missing
