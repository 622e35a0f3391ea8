#!/bin/sh
# Installs every package the program, its tests, benchmarks and fuzzers need on Debian.
# Safe to run again: apt-get only adds what is missing.
set -eu
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
    build-essential cmake ninja-build pkg-config \
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev qt6-translations-l10n \
    zlib1g-dev libjpeg62-turbo-dev libpng-dev \
    libfontconfig-dev libharfbuzz-dev libfreetype-dev fonts-ipafont-gothic fonts-liberation2 \
    libgtest-dev libgmock-dev libbenchmark-dev \
    xvfb xdotool x11-apps imagemagick librsvg2-bin hyperfine time bindfs \
    clang libclang-rt-14-dev \
    dpkg-dev file appstream desktop-file-utils groff-base
