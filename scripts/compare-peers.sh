#!/usr/bin/env bash
# Times hexquill-tool against the programs people use for the same work, whole processes, on
# one map, interleaved so a noisy machine disturbs every program alike, and prints each median
# with its peak memory and the ratios:
#   compose  a full map's tiles into the 1920 x 1920 bitmap   ImageMagick: decode an RLE8 BMP of
#            the same picture, write it uncompressed
#   convert  a 1920 x 1920 BMP into its twelve tiles          ImageMagick: crop the same BMP into
#                                                             twelve BMP tiles
#   render   the map with hex sides, terrain rings and roads  tmxrasterizer (Tiled): a 45 x 40
#            to PNG                                           hexagonal map, the same picture as
#                                                             an image layer, a ring tile per hex
#   --version, a command that does nothing but start.
#   harness  /bin/true, what starting and timing any program costs this script.
#   start    hexquill from its start to its window on the X    Tiled opening the same hexagonal
#            display (under Xvfb), with the demo map's folders  map as render's peer
# For start the time runs until the program's first window is mapped, and the memory is its
# peak one second later.
# The peers are measuring tools only: --install installs them (Debian's imagemagick and tiled)
# through apt; without them their lines are left out. --before DIR times a second build folder
# (an older tree) in the same run, side by side, and compares the files the two wrote; --only
# COMMAND (again for more) times only those commands.
set -euo pipefail

usage="usage: compare-peers.sh [--install] [--runs N] [--build DIR] [--before DIR] [--only COMMAND]..."
root="$(cd "$(dirname "$0")/.." && pwd)"
build=$root/build
before=
runs=15
install=0
only=

while [ $# -gt 0 ]; do
    case $1 in
    --install) install=1 ;;
    --runs) runs=${2:?$usage}; shift ;;
    --build) build=$(cd "${2:?$usage}" && pwd); shift ;;
    --before) before=$(cd "${2:?$usage}" && pwd); shift ;;
    --only) only+=" ${2:?$usage}"; shift ;;
    *) echo "$usage" >&2; exit 2 ;;
    esac
    shift
done

if [ "$install" -eq 1 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
        imagemagick tiled
fi

# ImageMagick's own program, not a wrapper that may stand in for it.
magick=
for name in magick convert-im6.q16 convert; do
    if command -v "$name" >/dev/null; then magick=$(command -v "$name"); break; fi
done
rasterizer=$(command -v tmxrasterizer || true)
tiled=$(command -v tiled || true)
if [ ! -x /usr/bin/time ]; then echo "compare-peers.sh needs GNU time (/usr/bin/time)" >&2; exit 1; fi

tool=$build/src/tool/hexquill-tool
[ -x "$tool" ] || { echo "no $tool: build first" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT # until the display is up
"$tool" demo --output "$work/demo" >/dev/null
map=$work/demo/maps/MAP01.MAP
shp=$work/demo/shp
"$tool" compose --shp-folder "$shp" --map-number 1 --output "$work/picture.bmp" >/dev/null

# Tiled's map like ours: 45 x 40 flat-topped hexes of 62 x 50 pixels, 45 apart, odd columns
# lower; the picture as an image layer, a tile with a ring in every hex.
tiled_map() { # FOLDER
    mkdir -p "$1"
    "$magick" -size 62x50 xc:none -fill none -stroke '#d43004' -strokewidth 2 \
        -draw 'polygon 17,1 45,1 61,25 45,49 17,49 1,25' "PNG32:$1/ring.png"
    local row rows=() data
    row=$(printf '1,%.0s' $(seq 45))
    for _ in $(seq 40); do rows+=("${row%,}"); done
    data=$(IFS=$'\n'; echo "${rows[*]}" | paste -sd,)
    cat >"$1/map.tmx" <<TMX
<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="hexagonal" renderorder="right-down" width="45" height="40"
     tilewidth="62" tileheight="50" infinite="0" hexsidelength="28" staggeraxis="x"
     staggerindex="odd" nextlayerid="3" nextobjectid="1">
 <tileset firstgid="1" name="ring" tilewidth="62" tileheight="50" tilecount="1" columns="1">
  <image source="ring.png" width="62" height="50"/>
 </tileset>
 <imagelayer id="1" name="picture">
  <image source="$work/picture.bmp" width="1920" height="1920"/>
 </imagelayer>
 <layer id="2" name="rings" width="45" height="40">
  <data encoding="csv">$data</data>
 </layer>
</map>
TMX
}

# The peers' inputs, made from the same picture.
if [ -n "$magick" ]; then
    "$magick" "$work/picture.bmp" -compress RLE "BMP3:$work/picture-rle.bmp"
fi
if [ -n "$rasterizer" ]; then
    if [ -z "$magick" ]; then
        echo "tmxrasterizer's map is made with ImageMagick: left out" >&2
        rasterizer=
    else
        tiled_map "$work/tiled"
    fi
fi

# An X display of our own and a listener for windows being mapped on it, for start.
display_ready=0
if command -v Xvfb >/dev/null && command -v xev >/dev/null; then
    Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    if [ -s "$work/display" ]; then
        display=:$(cat "$work/display")
        mkfifo "$work/events"
        DISPLAY=$display stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
        xev=$!
        exec 6<"$work/events"
        display_ready=1
    fi
fi
finish() {
    [ -z "${xev:-}" ] || kill "$xev" 2>/dev/null
    [ -z "${xvfb:-}" ] || kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
mkdir -p "$work/home/runtime" && chmod 700 "$work/home/runtime"

# Starts a program on the display and waits for its first mapped window; leaves the time in
# window_time (microseconds), the processor time it had used by then in window_cpu (ms) and the
# peak memory one second later in window_memory (KiB).
time_window() { # COMMAND...
    while read -r -t 0.05 _ <&6; do :; done # what earlier programs left
    local start line pid
    start=$EPOCHREALTIME
    env DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
        XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home/runtime" "$@" >/dev/null 2>&1 &
    pid=$!
    while :; do
        if ! read -r -t 30 line <&6; then
            kill "$pid" 2>/dev/null
            echo "no window from $1 within 30 s" >&2
            return 1
        fi
        [[ $line == MapNotify* ]] && break
    done
    local end=$EPOCHREALTIME
    window_time=$((${end/./} - ${start/./}))
    local stat
    read -ra stat <<<"$(cut -d')' -f2 "/proc/$pid/stat")"
    window_cpu=$(((stat[11] + stat[12]) * 1000 / $(getconf CLK_TCK)))
    sleep 1
    window_memory=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
}

# A copy of hexquill in a folder of its own whose hexquill.ini names the demo map's folders.
hexquill_copy() { # LABEL BUILD-FOLDER
    local folder=$work/program-$1
    mkdir -p "$folder"
    cp "$2/hexquill" "$folder/"
    printf 'mapfolder = %s\r\nshpfolder = %s\r\nbmpfolder = %s\r\n' "$work/demo/maps" "$shp" \
        "$work/demo" >"$folder/hexquill.ini"
    echo "$folder/hexquill"
}

# name -> command line; the order of the table. --only keeps the names that end in one of its
# commands.
names=()
declare -A commands
declare -A windowed # names timed to their first window
add() { # NAME COMMAND...
    local name=$1
    shift
    if [ -n "$only" ] && ! grep -qw -- "${name##* }" <<<"$only"; then return; fi
    names+=("$name")
    commands[$name]=$(printf '%q ' "$@")
}
add_window() { # NAME COMMAND...
    [ "$display_ready" -eq 1 ] || return 0
    add "$@"
    windowed[$1]=1
}
add_builds() { # LABEL TOOL
    local label=$1 program=$2 out=$work/out-$1
    mkdir -p "$out/tiles"
    add "$label compose" "$program" compose --shp-folder "$shp" --map-number 1 \
        --output "$out/composite.bmp"
    add "$label convert" "$program" convert --bmp "$work/picture.bmp" --map-number 77 \
        --width 1920 --height 1920 --shp-folder "$out/tiles" --force
    add "$label render" "$program" render --map "$map" --shp-folder "$shp" \
        --output "$out/render.png" --hex-sides --terrain --roads
    add "$label --version" "$program" --version
}
# What starting and timing a program costs this script: a program that does nothing, timed as the
# others are. It is part of every figure here but of neither program's work, so the ratios are also
# given with it taken off both sides.
names+=("harness")
commands[harness]=$(printf '%q ' "$(type -P true)")
add_builds hexquill "$tool"
[ -z "$before" ] || add_builds before "$before/src/tool/hexquill-tool"
add_window "hexquill start" "$(hexquill_copy hexquill "$build")"
[ -z "$before" ] || add_window "before start" "$(hexquill_copy before "$before")"
if [ -n "$magick" ]; then
    mkdir -p "$work/out-magick"
    add "ImageMagick compose" "$magick" "$work/picture-rle.bmp" -compress None \
        "BMP3:$work/out-magick/composite.bmp"
    add "ImageMagick convert" "$magick" "$work/picture.bmp" -crop 640x480 +repage \
        "BMP3:$work/out-magick/tile-%02d.bmp"
fi
[ -z "$rasterizer" ] || add "tmxrasterizer render" "$rasterizer" "$work/tiled/map.tmx" \
    "$work/tiled/render.png"
[ -z "$tiled" ] || [ ! -e "$work/tiled/map.tmx" ] || add_window "Tiled start" "$tiled" \
    "$work/tiled/map.tmx"

# Each run: wall time in microseconds (the shell's clock), processor time (user and system, every
# thread) in ms and peak memory in KiB (GNU time). On a shared machine the processor time is the
# steadier of the two.
declare -A times cpu memory
for ((run = 0; run < runs; ++run)); do
    for name in "${names[@]}"; do
        if [ -n "${windowed[$name]:-}" ]; then
            eval "time_window ${commands[$name]}" || exit 1
            times[$name]+=" $window_time"
            cpu[$name]+=" $window_cpu"
            memory[$name]+=" $window_memory"
            continue
        fi
        start=$EPOCHREALTIME
        eval "/usr/bin/time -f '%U %S %M' -o $work/memory ${commands[$name]}" >/dev/null \
            2>"$work/errors" ||
            { echo "$name failed: $(cat "$work/errors")" >&2; exit 1; }
        end=$EPOCHREALTIME
        times[$name]+=" $((${end/./} - ${start/./}))"
        read -r user system kib < <(tail -1 "$work/memory")
        cpu[$name]+=" $(awk -v u="$user" -v s="$system" 'BEGIN { printf "%d", (u + s) * 1000 }')"
        memory[$name]+=" $kib"
    done
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
declare -A medians cpu_medians
printf '%-24s %10s %10s %10s\n' "medians of $runs runs" "ms" "CPU ms" "MiB"
for name in "${names[@]}"; do
    medians[$name]=$(median <<<"${times[$name]}")
    cpu_medians[$name]=$(median <<<"${cpu[$name]}")
    awk -v name="$name" -v us="${medians[$name]}" -v cpu="${cpu_medians[$name]}" \
        -v kib="$(median <<<"${memory[$name]}")" \
        'BEGIN { printf "%-24s %10.1f %10d %10.1f\n", name, us / 1000, cpu, kib / 1024 }'
done

ratio() { # NAME PEER
    [ -n "${medians[$1]:-}" ] && [ -n "${medians[$2]:-}" ] || return 0
    awk -v name="$1" -v peer="$2" -v a="${medians[$1]}" -v b="${medians[$2]}" \
        -v ca="${cpu_medians[$1]}" -v cb="${cpu_medians[$2]}" -v h="${medians[harness]}" \
        -v windowed="${windowed[$1]:-}" 'BEGIN {
            printf "%-24s %6.2f times as fast as %s", name, b / a, peer
            if (ca > 0) printf " (processor time: %.2f)", cb / ca
            if (windowed == "" && a > h) printf " (less the harness: %.2f)", (b - h) / (a - h)
            printf "\n"
        }'
}
echo
for label in hexquill before; do
    ratio "$label compose" "ImageMagick compose"
    ratio "$label convert" "ImageMagick convert"
    ratio "$label render" "tmxrasterizer render"
    ratio "$label start" "Tiled start"
    if [ -n "${medians[$label start]:-}" ] && [ -n "${medians[Tiled start]:-}" ]; then
        awk -v name="$label start" -v a="$(median <<<"${memory[$label start]}")" \
            -v b="$(median <<<"${memory[Tiled start]}")" \
            'BEGIN { printf "%-24s %6.2f of the memory of Tiled start\n", name, a / b }'
    fi
done
if [ -n "$before" ]; then
    for command in compose convert render --version start; do
        ratio "hexquill $command" "before $command"
    done
fi

# The two builds' files side by side: the composite and the tiles byte for byte, the PNG pixel
# for pixel (its compression may differ).
same_pixels() { # PNG PNG
    [ -n "$magick" ] || { echo "not compared (no ImageMagick)"; return; }
    if cmp -s <("$magick" "$1" -depth 8 rgba:-) <("$magick" "$2" -depth 8 rgba:-); then
        echo "the same pixels"
    else
        echo "DIFFERENT pixels"
    fi
}
if [ -n "$before" ]; then
    echo
    now=$work/out-hexquill then=$work/out-before
    if [ -e "$now/composite.bmp" ] && [ -e "$then/composite.bmp" ]; then
        cmp -s "$now/composite.bmp" "$then/composite.bmp" && result="the same bytes" ||
            result="DIFFERENT bytes"
        printf '%-24s %s\n' "compose output" "$result"
    fi
    if [ -n "$(ls -A "$now/tiles" 2>/dev/null)" ] && [ -n "$(ls -A "$then/tiles" 2>/dev/null)" ]; then
        diff -rq "$now/tiles" "$then/tiles" >/dev/null &&
            result="the same bytes in $(ls "$now/tiles" | wc -l) files" || result="DIFFERENT bytes"
        printf '%-24s %s\n' "convert output" "$result"
    fi
    if [ -e "$now/render.png" ] && [ -e "$then/render.png" ]; then
        printf '%-24s %s\n' "render output" "$(same_pixels "$now/render.png" "$then/render.png")"
    fi
fi
