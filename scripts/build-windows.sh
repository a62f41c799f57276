#!/usr/bin/env bash
# Builds the Windows copy of the core, hexquill-tool and the core's tests with
# MinGW-w64 into build-windows/ (WINDOWS_BUILD_DIR), in one ninja call: the
# given targets, or all of them. No Qt: the window is not part of this build.
# With HEXQUILL_LINUX_TOOL naming the Linux build's hexquill-tool, the tests
# also check that both write the same files.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir=${WINDOWS_BUILD_DIR:-$root/build-windows}
cmake -S "$root" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DHEXQUILL_BUILD_BENCHMARKS=OFF \
    -DHEXQUILL_WARNINGS_AS_ERRORS="${HEXQUILL_WARNINGS_AS_ERRORS:-OFF}" \
    ${HEXQUILL_LINUX_TOOL:+-DHEXQUILL_LINUX_TOOL="$HEXQUILL_LINUX_TOOL"} > /dev/null
if [ $# -gt 0 ]; then
    cmake --build "$build_dir" --target "$@"
else
    cmake --build "$build_dir"
fi
