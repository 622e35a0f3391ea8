#!/bin/bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60) on its seed corpus,
# PARALLEL targets at a time (default 1), then prints one line per target with its executions
# (libFuzzer's final stats). TARGET names limit the run to those targets (and the build to
# theirs). Exits 1 when any target found a fault; the input that shows it is kept in
# BUILD_DIR/artifacts. The inputs a run finds stay in BUILD_DIR/fuzz-corpus for the next run.
#
# --smoke is the short check of scripts/test.sh: every target but the release cap's (its inputs
# near the cap take many seconds each), only the committed seeds replayed, and a limit per input
# that only a hang reaches, so that a slow or busy machine fails nothing. A crash, a leak or a
# sanitizer report still does.
#   scripts/fuzz.sh [--smoke] [SECONDS] [BUILD_DIR] [PARALLEL] [TARGET...]
set -eu
cd "$(dirname "$0")/.."
smoke=false
if [ "${1:-}" = --smoke ]; then
    smoke=true
    shift
fi
seconds="${1:-60}"
build="${2:-build-fuzz}"
parallel="${3:-1}"
targets="comma_text line_file project_load project_export project_release_cap png_writer bmp_writer"
if $smoke; then targets="comma_text line_file project_load project_export png_writer bmp_writer"; fi
if [ $# -gt 3 ]; then
    shift 3
    targets="$*"
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPELVORAN_FUZZ=ON \
    -DPELVORAN_BUILD_UI=OFF -DPELVORAN_BUILD_TESTS=OFF -DPELVORAN_BUILD_BENCH=OFF >/dev/null
# shellcheck disable=SC2046 # one word per target
cmake --build "$build" --target $(for target in $targets; do echo "fuzz_$target"; done)

mkdir -p "$build/artifacts" "$build/fuzz-results"
rm -f "$build/fuzz-results/"*
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

# The seed folders of a target: the three project targets share the project seeds; the release
# cap's own seeds are the strips just below that cap.
seeds_of() {
    case "$1" in
    project_release_cap) echo fuzz/corpus/project fuzz/corpus/release_cap ;;
    project_*) echo fuzz/corpus/project ;;
    *) echo "fuzz/corpus/$1" ;;
    esac
}

# libFuzzer's options per target. An input gets 30 s, except at the release surface cap: there
# the largest strips a user can draw (1 GiB of work image) take about 5 s under the sanitizers
# on an idle machine and a few times that under load, so 60 s is a hang. Its allocation limit
# sits just above the largest surface, so that anything larger is a fault. The smoke run's
# inputs take milliseconds; ten minutes for one is a hang on any machine.
options_of() {
    if $smoke; then
        echo "-timeout=600"
        return
    fi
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
    # The smoke run starts from the seeds alone, not from what earlier runs found.
    if $smoke; then rm -rf "$work"; fi
    mkdir -p "$work"
    echo "fuzzing $target for $seconds s"
    # New inputs go to the first corpus folder, so the seeds in fuzz/corpus stay as committed.
    # shellcheck disable=SC2046 # the options and seed folders are words
    if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" $(options_of "$target") -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" "$work" $(seeds_of "$target") >"$log" 2>&1; then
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
