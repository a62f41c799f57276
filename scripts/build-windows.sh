#!/usr/bin/env bash
# Builds the Windows copy of Hexquill with MinGW-w64 into build-windows/
# (WINDOWS_BUILD_DIR), in one ninja call: the given targets, or all of them.
# With the Qt for Windows of scripts/build-windows-qt.sh in its cache, that is
# the window, hexquill-tool with every command and all their tests; without
# it, the core, hexquill-tool without its drawing commands and their tests.
# With HEXQUILL_LINUX_TOOL naming the Linux build's hexquill-tool, the tests
# also check that both write the same files.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir=${WINDOWS_BUILD_DIR:-$root/build-windows}
cmake -S "$root" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DHEXQUILL_BUILD_BENCHMARKS=OFF \
    -DHEXQUILL_WARNINGS_AS_ERRORS="${HEXQUILL_WARNINGS_AS_ERRORS:-OFF}" \
    -DHEXQUILL_WINDOWS_QT="$("$root/scripts/build-windows-qt.sh" --where)" \
    ${HEXQUILL_LINUX_TOOL:+-DHEXQUILL_LINUX_TOOL="$HEXQUILL_LINUX_TOOL"} > /dev/null
if [ $# -gt 0 ]; then
    cmake --build "$build_dir" --target "$@"
else
    cmake --build "$build_dir"
fi
