#!/bin/sh
# Builds the fuzz targets with clang and runs each for SECONDS (default 60) on its seed corpus,
# then prints the executions of every target. Exits 1 when any target found a fault; the input
# that shows it is kept in BUILD_DIR/artifacts.
#   scripts/fuzz.sh [SECONDS] [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${2:-build-fuzz}"
targets="comma_text line_file project png_writer bmp_writer"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPELVORAN_FUZZ=ON \
    -DPELVORAN_BUILD_UI=OFF -DPELVORAN_BUILD_TESTS=OFF -DPELVORAN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build"

# New inputs go to the first corpus folder, so the seeds in fuzz/corpus stay as committed.
mkdir -p "$build/artifacts"
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

failed=""
summary=""
for target in $targets; do
    work="$build/fuzz-corpus/$target"
    log="$build/fuzz-$target.log"
    mkdir -p "$work"
    echo "fuzzing $target for $seconds s"
    if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
        result="ok"
    else
        result="FAULT (see $log)"
        failed="$failed $target"
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    corpus=$(find "$work" -type f | wc -l)
    summary="$summary$(printf '%-12s %10s executions  %6s corpus inputs  %s' "$target" "${runs:-?}" "$corpus" "$result")
"
done

printf '\n%s' "$summary"
if [ -n "$failed" ]; then
    echo "faults in:$failed"
    exit 1
fi
