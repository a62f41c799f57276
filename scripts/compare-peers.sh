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
# The peers are measuring tools only: --install installs them (Debian's imagemagick and tiled)
# through apt; without them their lines are left out. --before DIR times a second build folder
# (an older tree) in the same run, side by side; --only COMMAND (again for more) times only
# those commands.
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
if [ ! -x /usr/bin/time ]; then echo "compare-peers.sh needs GNU time (/usr/bin/time)" >&2; exit 1; fi

tool=$build/src/tool/hexquill-tool
[ -x "$tool" ] || { echo "no $tool: build first" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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

# name -> command line; the order of the table. --only keeps the names that end in one of its
# commands.
names=()
declare -A commands
add() { # NAME COMMAND...
    local name=$1
    shift
    if [ -n "$only" ] && ! grep -qw -- "${name##* }" <<<"$only"; then return; fi
    names+=("$name")
    commands[$name]=$(printf '%q ' "$@")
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
add_builds hexquill "$tool"
[ -z "$before" ] || add_builds before "$before/src/tool/hexquill-tool"
if [ -n "$magick" ]; then
    mkdir -p "$work/out-magick"
    add "ImageMagick compose" "$magick" "$work/picture-rle.bmp" -compress None \
        "BMP3:$work/out-magick/composite.bmp"
    add "ImageMagick convert" "$magick" "$work/picture.bmp" -crop 640x480 +repage \
        "BMP3:$work/out-magick/tile-%02d.bmp"
fi
[ -z "$rasterizer" ] || add "tmxrasterizer render" "$rasterizer" "$work/tiled/map.tmx" \
    "$work/tiled/render.png"

# Each run: wall time in ms (the shell's clock) and peak memory in KiB (GNU time).
declare -A times memory
for ((run = 0; run < runs; ++run)); do
    for name in "${names[@]}"; do
        start=$EPOCHREALTIME
        eval "/usr/bin/time -f %M -o $work/memory ${commands[$name]}" >/dev/null 2>"$work/errors" ||
            { echo "$name failed: $(cat "$work/errors")" >&2; exit 1; }
        end=$EPOCHREALTIME
        times[$name]+=" $((${end/./} - ${start/./}))"
        memory[$name]+=" $(tail -1 "$work/memory")"
    done
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
declare -A medians
printf '%-24s %10s %10s\n' "medians of $runs runs" "ms" "MiB"
for name in "${names[@]}"; do
    medians[$name]=$(median <<<"${times[$name]}")
    awk -v name="$name" -v us="${medians[$name]}" -v kib="$(median <<<"${memory[$name]}")" \
        'BEGIN { printf "%-24s %10.1f %10.1f\n", name, us / 1000, kib / 1024 }'
done

ratio() { # NAME PEER
    [ -n "${medians[$1]:-}" ] && [ -n "${medians[$2]:-}" ] || return 0
    awk -v name="$1" -v peer="$2" -v a="${medians[$1]}" -v b="${medians[$2]}" \
        'BEGIN { printf "%-24s %6.2f times as fast as %s\n", name, b / a, peer }'
}
echo
for label in hexquill before; do
    ratio "$label compose" "ImageMagick compose"
    ratio "$label convert" "ImageMagick convert"
    ratio "$label render" "tmxrasterizer render"
done
if [ -n "$before" ]; then
    for command in compose convert render --version; do
        ratio "hexquill $command" "before $command"
    done
fi
