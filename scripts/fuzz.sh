#!/bin/bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60) on its seed corpus,
# PARALLEL targets at a time (default 1), then prints one line per target with its executions
# (libFuzzer's final stats). TARGET names limit the run to those targets. Exits 1 when any
# target found a fault; the input that shows it is kept in BUILD_DIR/artifacts.
#   scripts/fuzz.sh [SECONDS] [BUILD_DIR] [PARALLEL] [TARGET...]
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${2:-build-fuzz}"
parallel="${3:-1}"
targets="comma_text line_file project_load project_export project_release_cap png_writer bmp_writer"
if [ $# -gt 3 ]; then
    shift 3
    targets="$*"
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPELVORAN_FUZZ=ON \
    -DPELVORAN_BUILD_UI=OFF -DPELVORAN_BUILD_TESTS=OFF -DPELVORAN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build"

mkdir -p "$build/artifacts" "$build/fuzz-results"
rm -f "$build/fuzz-results/"*
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

# The three project targets share the project seeds.
seeds_of() {
    case "$1" in
    project_*) echo fuzz/corpus/project ;;
    *) echo "fuzz/corpus/$1" ;;
    esac
}

# libFuzzer's options per target. An input gets 30 s, except at the release surface cap: there
# the largest strips a user can draw (1 GiB of work image) take about 5 s under the sanitizers
# on an idle machine and a few times that under load, so 60 s is a hang. Its allocation limit
# sits just above the largest surface, so that anything larger is a fault.
options_of() {
    case "$1" in
    project_release_cap) echo "-timeout=60 -malloc_limit_mb=1152" ;;
    *) echo "-timeout=30" ;;
    esac
}

# Runs one target; leaves "EXECUTIONS CORPUS_SIZE RESULT" in fuzz-results/TARGET.
run_target() {
    target="$1"
    work="$build/fuzz-corpus/$target"
    log="$build/fuzz-$target.log"
    mkdir -p "$work"
    echo "fuzzing $target for $seconds s"
    # New inputs go to the first corpus folder, so the seeds in fuzz/corpus stay as committed.
    # shellcheck disable=SC2046 # the options are words
    if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" $(options_of "$target") -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" "$work" "$(seeds_of "$target")" >"$log" 2>&1; then
        result="ok"
    else
        result="FAULT (see $log)"
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    corpus=$(find "$work" -type f | wc -l)
    echo "${runs:-?} $corpus $result" >"$build/fuzz-results/$target"
}

for target in $targets; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        wait -n || true
    done
    run_target "$target" &
done
wait

failed=""
echo
for target in $targets; do
    runs="?" corpus="?" result="FAULT (no result)"
    [ -f "$build/fuzz-results/$target" ] && read -r runs corpus result <"$build/fuzz-results/$target"
    printf '%-20s %12s executions  %6s corpus inputs  %s\n' "$target" "$runs" "$corpus" "$result"
    [ "$result" = ok ] || failed="$failed $target"
done
if [ -n "$failed" ]; then
    echo "faults in:$failed"
    exit 1
fi
