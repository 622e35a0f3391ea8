#!/bin/sh
# Installs what the tests need and checks the layers; runs the README's first command,
# scripts/run.sh --no-start, in a build of its own (build-run); builds the programs, their tests
# and the benchmarks in Release mode (build-release), checks that the exporter maps no Qt library and runs
# every test through ctest; makes and checks the Debian package from that same build; runs the
# tests again built with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan); and runs
# each fuzz target for a short time on its seeds (build-fuzz). Ends with each step's wall time
# and the tests that were skipped, with their reasons.
# With --quick: the layer check and the normal build's tests only, in the developer's tree
# (build, RelWithDebInfo).
#
#   scripts/test.sh [--quick]
set -eu
quick=false
case "${1:-}" in
--quick) quick=true ;;
"") ;;
*) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
jobs=$(nproc)

# Runs a step and keeps its wall time for the summary.
steps=""
step() {
    name=$1
    shift
    echo "== $name" >&2
    start=$(date +%s)
    "$@"
    steps="$steps$(printf '%-24s %5d s' "$name" $(($(date +%s) - start)))
"
}
# The times so far, after the last step or the one that failed, and the tests skipped so far.
skipped=""
trap 'printf "\n%s" "$steps"; [ -z "$skipped" ] || printf "\nskipped tests:\n%s" "$skipped"' EXIT

# The exporter is the core alone: no Qt library may be mapped.
exporter_without_qt() {
    if ldd "$1/cli/pelvoran-export" | grep -i 'libQt'; then
        echo "pelvoran-export links Qt" >&2
        return 1
    fi
}

# Every test of a build through ctest; the tests that did not run, and the GoogleTest and Qt Test
# cases that skipped inside a test program, join the summary with the reasons they gave.
run_ctest() {
    tree=$1
    shift
    status=0
    env "$@" ctest --test-dir "$tree" --output-on-failure -j "$jobs" \
        --output-junit "$PWD/$tree/ctest-results.xml" --test-output-size-passed 1048576 || status=$?
    found=$(./scripts/skipped-tests.sh "$tree" <"$tree/ctest-results.xml")
    [ -z "$found" ] || skipped="$skipped$found
"
    return $status
}

# The normal build, its exporter without Qt, its tests.
normal_tests() {
    tree=$1
    shift
    step "configure $tree" cmake -S . -B "$tree" -G Ninja -DPELVORAN_BUILD_TESTS=ON "$@"
    step "build $tree" cmake --build "$tree"
    step "exporter without Qt" exporter_without_qt "$tree"
    step "ctest $tree" run_ctest "$tree" QT_QPA_PLATFORM=offscreen
}

step "install packages" ./scripts/install-deps.sh test
step "layer check" ./scripts/check-layers.sh   # the core includes only downward and no Qt
if $quick; then
    normal_tests build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exit 0
fi

# The README's first command, in a folder of its own: it must build the window with only what
# running needs, whatever else the machine has installed.
step "run.sh --no-start" env PELVORAN_RUN_BUILD_DIR=build-run ./scripts/run.sh --no-start
normal_tests build-release -DCMAKE_BUILD_TYPE=Release -DPELVORAN_BUILD_BENCH=ON
# The Debian package of the tested build: built, checked, unpacked and run.
step "package" ./scripts/package.sh build-release

# The same tests sanitized: any report ends the test that made it.
step "configure build-asan" cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELVORAN_SANITIZE=ON \
    -DPELVORAN_BUILD_TESTS=ON -DPELVORAN_BUILD_BENCH=OFF
step "build build-asan" cmake --build build-asan
step "ctest build-asan" run_ctest build-asan ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
    LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    QT_QPA_PLATFORM=offscreen

# Each fuzz target but the release cap's for a short time; a fault fails the run.
step "fuzz smoke" ./scripts/fuzz.sh --smoke 20 build-fuzz "$jobs"
