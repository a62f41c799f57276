#!/usr/bin/env bash
# hexquill-tool loads no Qt library; it hands render, remap and convert --remap to
# hexquill-tool-qt, whose output, errors, exit status and file come through as if hexquill-tool
# had done the work itself. A copy that has no hexquill-tool-qt beside it or in
# ../libexec/hexquill still runs every other command and says why render or remap cannot run.
set -u
usage="usage: check-tool-split.sh HEXQUILL-TOOL HEXQUILL-TOOL-QT"
tool=${1:?$usage}
helper=${2:?$usage}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { echo "FAILED: $*"; failed=$((failed + 1)); }

# Runs a program, keeping its output, errors and exit status in $scratch/NAME.{out,err,status}.
run() { # NAME PROGRAM WORD...
    local name=$1
    shift
    "$@" >"$scratch/$name.out" 2>"$scratch/$name.err"
    echo $? >"$scratch/$name.status"
}
same_run() { # NAME-A NAME-B
    local part
    for part in out err status; do
        if cmp -s "$scratch/$1.$part" "$scratch/$2.$part"; then pass; else
            fail "$1 and $2 differ in $part:"$'\n'"$(diff "$scratch/$1.$part" "$scratch/$2.$part")"
        fi
    done
}

# No Qt library among everything the dynamic loader brings in.
libraries=$(ldd "$tool")
if [ $? -eq 0 ] && ! grep -qi 'libQt' <<<"$libraries"; then pass; else
    fail "hexquill-tool loads Qt:"$'\n'"$libraries"
fi

demo=$scratch/demo
run demo "$tool" demo --output "$demo"
[ "$(cat "$scratch/demo.status")" = 0 ] && pass || fail "demo: $(cat "$scratch/demo.err")"
map=$demo/maps/MAP01.MAP
shp=$demo/shp

# The same picture and the same words, through hexquill-tool and from hexquill-tool-qt itself;
# a file name with blanks and quotes reaches it as it stands.
mkdir -p "$scratch/through tool" "$scratch/direct"
picture="pic 'ture\".png"
run through "$tool" render --map "$map" --shp-folder "$shp" --roads --terrain --hex-sides \
    --output "$scratch/through tool/$picture"
run direct "$helper" render --map "$map" --shp-folder "$shp" --roads --terrain --hex-sides \
    --output "$scratch/direct/$picture"
same_run through direct
if cmp -s "$scratch/through tool/$picture" "$scratch/direct/$picture"; then pass; else
    fail "the PNG written through hexquill-tool differs"
fi

# Wrong usage and bad input give the same texts and status either way.
run usage-tool "$tool" render --map
run usage-helper "$helper" render --map
same_run usage-tool usage-helper
run missing-tool "$tool" render --map "$scratch/none.MAP" --shp-folder "$shp" --output x.png
run missing-helper "$helper" render --map "$scratch/none.MAP" --shp-folder "$shp" --output x.png
same_run missing-tool missing-helper
[ "$(cat "$scratch/missing-tool.status")" = 1 ] && pass || fail "a missing map did not give 1"

# remap reads pictures with Qt: the same through hexquill-tool, and so is convert --remap, while
# convert of a BMP stays with hexquill-tool.
run remap-tool "$tool" remap --input "$scratch/direct/$picture" --output "$scratch/tool-remap.bmp"
run remap-helper "$helper" remap --input "$scratch/direct/$picture" \
    --output "$scratch/helper-remap.bmp"
same_run remap-tool remap-helper
if cmp -s "$scratch/tool-remap.bmp" "$scratch/helper-remap.bmp"; then pass; else
    fail "the BMP remapped through hexquill-tool differs"
fi
mkdir "$scratch/shp-remap"
run convert-remap "$tool" convert --bmp "$scratch/direct/$picture" --remap --map-number 9 \
    --width 640 --height 480 --shp-folder "$scratch/shp-remap"
[ "$(cat "$scratch/convert-remap.out")" = "$scratch/shp-remap/MAP900.SHP" ] && pass ||
    fail "convert --remap: $(cat "$scratch/convert-remap.err")"

# A copy laid out as an installed one finds hexquill-tool-qt in ../libexec/hexquill.
mkdir -p "$scratch/prefix/bin" "$scratch/prefix/libexec/hexquill"
cp "$tool" "$scratch/prefix/bin/"
cp "$helper" "$scratch/prefix/libexec/hexquill/"
run installed "$scratch/prefix/bin/$(basename "$tool")" render --map "$map" --shp-folder "$shp" \
    --roads --terrain --hex-sides --output "$scratch/installed.png"
if [ "$(cat "$scratch/installed.status")" = 0 ] &&
    cmp -s "$scratch/installed.png" "$scratch/direct/$picture"; then
    pass
else
    fail "installed layout: $(cat "$scratch/installed.err")"
fi

# A copy alone: render and remap say what is missing and where they looked; compose and
# convert of a BMP still work.
mkdir "$scratch/alone"
cp "$tool" "$scratch/alone/"
alone=$scratch/alone/$(basename "$tool")
run alone-render "$alone" render --map "$map" --shp-folder "$shp" --output "$scratch/alone.png"
expected="hexquill-tool: render needs hexquill-tool-qt, which is neither $scratch/alone/hexquill-tool-qt nor $scratch/libexec/hexquill/hexquill-tool-qt"
if [ "$(cat "$scratch/alone-render.status")" = 1 ] &&
    [ "$(cat "$scratch/alone-render.err")" = "$expected" ] && [ ! -e "$scratch/alone.png" ]; then
    pass
else
    fail "a copy alone: status $(cat "$scratch/alone-render.status"): $(cat "$scratch/alone-render.err")"
fi
run alone-remap "$alone" remap --input "$scratch/direct/$picture" --output "$scratch/alone-r.bmp"
[ "$(cat "$scratch/alone-remap.err")" = "${expected/render needs/remap needs}" ] && pass ||
    fail "a copy alone, remap: $(cat "$scratch/alone-remap.err")"
mkdir "$scratch/alone-shp"
run alone-convert "$alone" convert --bmp "$scratch/tool-remap.bmp" --map-number 9 --width 640 \
    --height 480 --shp-folder "$scratch/alone-shp"
[ "$(cat "$scratch/alone-convert.status")" = 0 ] && cmp -s "$scratch/alone-shp/MAP900.SHP" \
    "$scratch/shp-remap/MAP900.SHP" && pass || fail "a copy alone, convert: $(cat "$scratch/alone-convert.err")"
run alone-compose "$alone" compose --shp-folder "$shp" --map-number 1 --output "$scratch/alone.bmp"
run compose "$tool" compose --shp-folder "$shp" --map-number 1 --output "$scratch/tool.bmp"
same_run alone-compose compose
if cmp -s "$scratch/alone.bmp" "$scratch/tool.bmp"; then pass; else fail "compose of a copy alone"; fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
