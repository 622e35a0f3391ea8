#!/bin/sh
# Installs what building and running the program needs, builds the window and starts it (the
# tests, their packages and their build come with scripts/test.sh).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target pelvoran
exec ./build/ui/pelvoran "$@"
