#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer (address and
# undefined-behaviour checks on) in build-fuzz/, then runs each for FUZZ_SECONDS
# seconds (default 60) on its seeds in fuzz/corpus/<target>/ and the kept
# failures in fuzz/regressions/<target>/. New corpus entries go to
# build-fuzz/corpus/<target>/, never into the repository; an input that breaks
# a property is written to fuzz/regressions/<target>/, where the normal test run
# replays it. Ends with the executions per target, and fails if any target did.
# HEXQUILL_WARNINGS_AS_ERRORS=ON (as make test sets it) makes every compiler
# warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}

targets=()
for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    targets+=("$name")
done

mkdir -p "$build_dir"
sanitizers="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer" \
    -DHEXQUILL_BUILD_FUZZERS=ON -DHEXQUILL_BUILD_TESTS=OFF -DHEXQUILL_BUILD_BENCHMARKS=OFF \
    -DHEXQUILL_WARNINGS_AS_ERRORS="${HEXQUILL_WARNINGS_AS_ERRORS:-OFF}" \
    > "$build_dir/configure.log" 2>&1 || { cat "$build_dir/configure.log"; exit 1; }
cmake --build "$build_dir" --target "${targets[@]/#/fuzz_}"

# The targets that go through files make and remove a folder of them for every
# input; a folder in memory keeps that quick.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
summary=()
failed=0
for name in "${targets[@]}"; do
    scratch="$build_dir/corpus/$name"
    regressions="fuzz/regressions/$name"
    log="$build_dir/fuzz-$name.log"
    mkdir -p "$scratch" "$regressions"
    echo "== fuzz_$name for ${seconds}s"
    status=0
    "$build_dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$regressions/" "$scratch" "fuzz/corpus/$name" "$regressions" \
        > "$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    if [ "$status" -ne 0 ]; then
        failed=1
        grep -E 'fuzz property broken|ERROR: |SUMMARY: |Test unit written' "$log" || tail -20 "$log"
        summary+=("$(printf '%-14s FAILED (exit %s), see %s' "$name" "$status" "$log")")
    else
        grep -E '^finding:' "$log" || true
        summary+=("$(printf '%-14s %10s executions %7s per second' "$name" "${runs:-?}" "${speed:-?}")")
    fi
done

echo "== executions per target (${seconds}s each)"
printf '%s\n' "${summary[@]}"
exit "$failed"
