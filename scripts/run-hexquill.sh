#!/usr/bin/env bash
# Starts the built Hexquill for `make run`. When no hexquill.ini stands next to
# the executable yet, it first writes the demo map into the build folder and a
# hexquill.ini pointing at it. While the map folder is still the demo's, the
# demo map opens at once, so a newcomer sees a map rather than an empty grid.
# Hexquill itself never writes that file: an installed copy still starts with
# the folder settings window.
#   run-hexquill.sh [BUILD_DIR]
set -euo pipefail

build_dir=$(cd "${1:-build}" && pwd)
settings="$build_dir/hexquill.ini"
if [ ! -e "$settings" ]; then
    demo="$build_dir/demo"
    if [ ! -e "$demo/maps/MAP01.MAP" ]; then
        "$build_dir/src/tool/hexquill-tool" demo --force --output "$demo" > /dev/null
    fi
    printf 'mapfolder = %s\r\nshpfolder = %s\r\nbmpfolder = %s\r\n' \
        "$demo/maps" "$demo/shp" "$demo" > "$settings"
    echo "Wrote $settings for the demo map in $demo"
fi
demo_map="$build_dir/demo/maps/MAP01.MAP"
if [ -e "$demo_map" ] && grep -qF "mapfolder = $build_dir/demo/maps"$'\r' "$settings"; then
    exec "$build_dir/hexquill" "$demo_map"
fi
exec "$build_dir/hexquill"
