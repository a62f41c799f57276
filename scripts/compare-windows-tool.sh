#!/usr/bin/env bash
# Runs the same demo, compose and convert commands with the Linux build's
# hexquill-tool and with the Windows build's under Wine, and checks that both
# write the same files, byte for byte; with --qt also render, remap and
# convert --remap, whose PNG files must have the same pixels:
#   compare-windows-tool.sh LINUX-TOOL HEXQUILL-TOOL.EXE [--qt] WINE-RUN...
# WINE-RUN is the command that runs a Windows program (scripts/wine-run.sh with
# its prefix and folders).
set -euo pipefail
linux_tool=$1
windows_tool=$2
shift 2
with_qt=false
if [ "${1:-}" = "--qt" ]; then
    with_qt=true
    shift
fi
wine_run=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir linux windows

# Each "@" in the arguments stands for the folder of the build that runs.
run_both() {
    "$linux_tool" "${@//@/linux}" > /dev/null
    "${wine_run[@]}" "$windows_tool" "${@//@/windows}" > /dev/null
}
run_both demo --output @/demo
run_both compose --shp-folder @/demo/shp --map-number 1 --output @/map1.bmp
run_both convert --bmp @/map1.bmp --map-number 12 --width 1000 --height 700 \
    --shp-folder @/demo/shp
if $with_qt; then
    run_both render --map @/demo/maps/MAP01.MAP --shp-folder @/demo/shp --output @/map1.png \
        --hex-sides --terrain --roads --terrain-fill
    run_both remap --input @/map1.png --output @/remapped.bmp --dither
    run_both convert --bmp @/map1.png --map-number 13 --width 900 --height 800 \
        --shp-folder @/demo/shp --remap
    # PNG files may be coded otherwise and show the same pixels.
    for png in linux/*.png; do
        other=windows/${png#linux/}
        differing=$(compare -metric AE "$png" "$other" null: 2>&1 || true)
        if [ "$differing" != "0" ]; then
            echo "$other differs from $png in $differing pixels"
            exit 1
        fi
        rm "$png" "$other"
    done
fi
diff -r linux windows
echo "the Windows build wrote $(find windows -type f | wc -l) files, the same bytes as the Linux build"
