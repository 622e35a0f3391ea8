#!/bin/sh
# Installs what the tests need, builds everything and runs every test through ctest; then the
# unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target
# for a short time on its seed corpus. With --quick, only the normal build's tests.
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
./scripts/install-deps.sh
./scripts/check-layers.sh   # the core includes only downward and no Qt
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
# The exporter is the core alone: no Qt library may be mapped.
if ldd build/cli/pelvoran-export | grep -i 'libQt'; then
    echo "pelvoran-export links Qt" >&2
    exit 1
fi
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)"
if $quick; then exit 0; fi

./scripts/package.sh   # the Debian package: built, checked, unpacked and run

# The same tests sanitized: any report ends the test that made it.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELVORAN_SANITIZE=ON -DPELVORAN_BUILD_BENCH=OFF
cmake --build build-asan
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j "$(nproc)"

# Each fuzz target for a fixed short time; a fault fails the run.
./scripts/fuzz.sh 20 build-fuzz
