#!/usr/bin/env bash
# Runs every test four ways, quickest first so that a plain failure shows early:
# 1. the CTest suite of the given build folder;
# 2. the whole project built again in build-asan/ with address and
#    undefined-behaviour checks, and the whole CTest suite run there;
# 3. each fuzz target for FUZZ_TEST_SECONDS seconds (default 10) on its corpus,
#    built with clang and libFuzzer in build-fuzz/ (scripts/fuzz.sh);
# 4. the Windows build (MinGW-w64, build-windows/) and its tests under Wine, in
#    a Wine prefix of the build folder's own: the core and hexquill-tool, and
#    the window with its tests when the Qt for Windows of
#    scripts/build-windows-qt.sh is in its cache (this never builds it);
#    skipped, saying why, only where Wine cannot start at all.
# Tests run on Qt's offscreen platform, with a private home and runtime folder
# so nothing outside the build tree is touched. Builds 2, 3 and 4 make every
# compiler warning an error, as `make test` configures the first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir=${1:-build}
asan_dir=${ASAN_BUILD_DIR:-$root/build-asan}
windows_dir=${WINDOWS_BUILD_DIR:-$root/build-windows}

# run_ctest DIR [CTEST-ARGUMENTS...]
run_ctest() {
    local dir=$1
    shift
    local scratch
    scratch="$(cd "$dir" && pwd)/test-env"
    mkdir -p "$scratch/home" "$scratch/config" "$scratch/runtime"
    chmod 700 "$scratch/runtime"
    (
        export QT_QPA_PLATFORM=offscreen
        export HOME="$scratch/home"
        export XDG_CONFIG_HOME="$scratch/config"
        export XDG_RUNTIME_DIR="$scratch/runtime"
        cd "$dir"
        ctest --output-on-failure -j"$(nproc)" "$@"
    )
    # Pictures the tests keep, such as the end-to-end test's screenshot.
    if [ -d "$dir/test-artifacts" ]; then
        find "$dir/test-artifacts" -type f -printf '== kept: %p\n'
    fi
}

phase_start=$SECONDS
took() {
    echo "== $1 took $((SECONDS - phase_start)) s"
    phase_start=$SECONDS
}

echo "== tests ($build_dir)"
run_ctest "$build_dir"
took "tests"

echo "== tests with address and undefined-behaviour checks ($asan_dir)"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DHEXQUILL_BUILD_BENCHMARKS=OFF -DHEXQUILL_WARNINGS_AS_ERRORS=ON > /dev/null
cmake --build "$asan_dir"
(
    # Leaks count as failures. Qt 6.4 on the offscreen platform reports none of
    # its own, so no suppressions are needed.
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    run_ctest "$asan_dir"
)
took "sanitized build and tests"

echo "== fuzz targets"
FUZZ_SECONDS=${FUZZ_TEST_SECONDS:-10} HEXQUILL_WARNINGS_AS_ERRORS=ON "$root/scripts/fuzz.sh"
took "fuzz build and runs"

echo "== Windows build and its tests under Wine ($windows_dir)"
windows_qt=$("$root/scripts/build-windows-qt.sh" --where)
if [ ! -f "$windows_qt/.hexquill-complete" ]; then
    # Building that Qt takes long; the tests never start it unasked.
    echo "== no Qt for Windows in $windows_qt: the Windows build is the core and"
    echo "   hexquill-tool without the window; 'make windows' builds that Qt once (about"
    echo "   4 hours on a shared 2-core machine, see docs/windows.md), and from then on the"
    echo "   window, its tests and its end-to-end test under Wine are part of this run"
fi
WINDOWS_BUILD_DIR="$windows_dir" HEXQUILL_WARNINGS_AS_ERRORS=ON \
    HEXQUILL_LINUX_TOOL="$(cd "$build_dir" && pwd)/src/tool/hexquill-tool" \
    "$root/scripts/build-windows.sh"
# The prefix is made before the tests start, so that no two of them make it at once.
wine_log="$windows_dir/wineboot.log"
if [ ! -x /usr/lib/wine/wine64 ]; then
    echo "== skipped the Windows tests: Wine is not installed (no /usr/lib/wine/wine64)"
elif ! timeout 600 "$root/scripts/wine-run.sh" "$windows_dir/wineprefix" wineboot --init \
        > "$wine_log" 2>&1 ||
    ! WINEPREFIX="$windows_dir/wineprefix" timeout 600 /usr/lib/wine/wineserver -w; then
    echo "== skipped the Windows tests: Wine cannot start here:"
    tail -5 "$wine_log"
else
    # One Wine server and one set of Wine's own services for the whole run, so
    # that no test starts while those of the one before are going down. The
    # services are started here, with no output to hold open: started by a
    # test, they would keep its output open and ctest waiting. A test program
    # that fails is run once more: a start under Wine has been seen to die at
    # once, without a word, once in many runs. A real failure fails both times.
    export WINEPREFIX="$windows_dir/wineprefix"
    /usr/lib/wine/wineserver -p
    "$root/scripts/wine-run.sh" "$WINEPREFIX" cmd /c exit < /dev/null > /dev/null 2>&1
    trap '/usr/lib/wine/wineserver -k || true' EXIT
    run_ctest "$windows_dir" --repeat until-pass:2
    /usr/lib/wine/wineserver -k || true
    trap - EXIT
    unset WINEPREFIX
fi
took "Windows build and tests"
