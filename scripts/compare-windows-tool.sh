#!/usr/bin/env bash
# Runs the same demo, compose and convert commands with the Linux build's
# hexquill-tool and with the Windows build's under Wine, and checks that both
# write the same files, byte for byte:
#   compare-windows-tool.sh LINUX-TOOL WINE-PREFIX HEXQUILL-TOOL.EXE
set -euo pipefail
linux_tool=$1
prefix=$2
windows_tool=$3
wine_run="$(cd "$(dirname "$0")" && pwd)/wine-run.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir linux windows

# Each "@" in the arguments stands for the folder of the build that runs.
run_both() {
    "$linux_tool" "${@//@/linux}" > /dev/null
    "$wine_run" "$prefix" "$windows_tool" "${@//@/windows}" > /dev/null
}
run_both demo --output @/demo
run_both compose --shp-folder @/demo/shp --map-number 1 --output @/map1.bmp
run_both convert --bmp @/map1.bmp --map-number 12 --width 1000 --height 700 \
    --shp-folder @/demo/shp
diff -r linux windows
echo "the Windows build wrote $(find windows -type f | wc -l) files, the same bytes as the Linux build"
