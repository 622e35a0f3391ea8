#!/bin/sh
# Installs what building and running the program needs, builds the window and starts it (the
# tests, their packages and their build come with scripts/test.sh). The build is configured
# with the tests and the benchmarks off, so that nothing only they need is looked up, even where
# GoogleTest happens to be installed. With --no-start it builds and stops there.
#   scripts/run.sh [--no-start | file.pvd]
# The build folder is build, or PELVORAN_RUN_BUILD_DIR (CI builds its own beside the others).
set -eu
start=true
if [ "${1:-}" = --no-start ]; then
    start=false
    shift
fi
cd "$(dirname "$0")/.."
build=${PELVORAN_RUN_BUILD_DIR:-build}
./scripts/install-deps.sh run
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPELVORAN_BUILD_TESTS=OFF -DPELVORAN_BUILD_BENCH=OFF
cmake --build "$build" --target pelvoran
$start || exit 0
exec "$build/ui/pelvoran" "$@"
