#!/usr/bin/env bash
# Compares `hexquill-tool remap` with ImageMagick's -remap to the game palette,
# plain and with Floyd-Steinberg dithering, on the same 1920 x 1920
# photograph-like picture: whole processes (reading the PNG, remapping, writing
# an 8-bit BMP), their time and the mean CIE76 difference of each result from
# the picture, measured the same way for both. ImageMagick is a measuring tool
# only; without it the script says so and reports our figures alone.
#   scripts/compare-remap.sh [BUILD-DIR]   (default build; needs hexquill-tool
#                                           and bench/remap_picture_tools built)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=$(cd "${1:-$root/build}" && pwd)
tool="$build/src/tool/hexquill-tool"
helper="$build/bench/remap_picture_tools"
for program in "$tool" "$helper"; do
    [ -x "$program" ] || { echo "not built: $program (cmake --build $build)"; exit 1; }
done
runs=${RUNS:-3}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
"$helper" photo "$work/photo.png"
"$helper" palette "$work/palette.png"

# Runs a command, prints its wall and CPU (user + system) seconds.
timed() {
    local TIMEFORMAT='%R %U %S'
    local times
    times=$({ time "$@" > /dev/null 2>&1; } 2>&1)
    awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' <<< "$times"
}

# The median of the wall times of several runs, with that run's CPU time.
median_of_runs() {
    local i
    for ((i = 0; i < runs; i++)); do timed "$@"; done | sort -n | awk -v n="$runs" 'NR == int((n + 1) / 2)'
}

imagemagick=""
if command -v magick > /dev/null; then
    imagemagick=magick
elif command -v convert > /dev/null && convert -version 2> /dev/null | grep -q ImageMagick; then
    imagemagick=convert
fi

printf '%-9s %-22s %9s %9s %11s\n' mode program "wall s" "CPU s" "mean error"
for mode in plain dither; do
    ours=("$tool" remap --input "$work/photo.png" --output "$work/ours-$mode.bmp")
    theirs=("$imagemagick" "$work/photo.png" +dither -remap "$work/palette.png" -type Palette
        "BMP3:$work/imagemagick-$mode.bmp")
    if [ "$mode" = dither ]; then
        ours+=(--dither)
        theirs=("$imagemagick" "$work/photo.png" -dither FloydSteinberg -remap "$work/palette.png"
            -type Palette "BMP3:$work/imagemagick-$mode.bmp")
    fi
    read -r our_wall our_cpu < <(median_of_runs "${ours[@]}")
    our_error=$("$helper" error "$work/photo.png" "$work/ours-$mode.bmp")
    printf '%-9s %-22s %9s %9s %11s\n' "$mode" "hexquill-tool remap" "$our_wall" "$our_cpu" "$our_error"
    if [ -z "$imagemagick" ]; then
        continue
    fi
    # ImageMagick takes many seconds: one run.
    read -r their_wall their_cpu < <(timed "${theirs[@]}")
    their_error=$("$helper" error "$work/photo.png" "$work/imagemagick-$mode.bmp")
    printf '%-9s %-22s %9s %9s %11s\n' "$mode" "ImageMagick -remap" "$their_wall" "$their_cpu" \
        "$their_error"
    awk -v ow="$our_wall" -v oc="$our_cpu" -v oe="$our_error" \
        -v tw="$their_wall" -v tc="$their_cpu" -v te="$their_error" -v mode="$mode" 'BEGIN {
            printf "%-9s ratios: ImageMagick takes %.1f x our wall time and %.1f x our CPU time;\n", mode, tw / ow, tc / oc
            printf "%-9s         our mean error is %.2f x ImageMagick'"'"'s\n", "", oe / te
        }'
done
if [ -z "$imagemagick" ]; then
    echo "ImageMagick (magick or convert) is not installed: only our own figures are shown."
fi
