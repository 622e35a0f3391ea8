#!/bin/sh
# Installs every package the program, its tests, benchmarks and fuzzers need on Debian. Asks
# apt only for the packages that are missing, and does nothing when all are installed.
set -eu
PACKAGES="
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev qt6-translations-l10n
    zlib1g-dev libjpeg62-turbo-dev libpng-dev
    libfontconfig-dev libharfbuzz-dev libfreetype-dev fonts-ipafont-gothic fonts-liberation2
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool x11-apps imagemagick librsvg2-bin hyperfine time bindfs
    clang libclang-rt-14-dev
    dpkg-dev file appstream desktop-file-utils groff-base
"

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
