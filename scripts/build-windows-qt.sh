#!/usr/bin/env bash
# Cross-builds the part of Qt 6 that Hexquill's window needs (Core, Gui,
# Widgets, Test, the Windows platform plugin, the GIF and JPEG readers) for
# 64-bit Windows with the MinGW-w64 toolchain of cmake/, from Debian's own
# source of the Qt the Linux build uses, whose tools (moc, rcc, uic) serve as
# the host tools. The result goes to a cache outside the clone, keyed by the Qt
# version and the toolchain, so a second run with the cache in place only says
# where it is. Prints the cache folder as its last line.
#
#   scripts/build-windows-qt.sh            build when missing
#   scripts/build-windows-qt.sh --where    print the cache folder, build nothing
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
started=$(date +%s)

say() { echo "build-windows-qt: $*" >&2; }

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

qt_package_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$qt_package_version" ]; then
    say "qt6-base-dev is not installed: run scripts/install-deps.sh first"
    exit 1
fi
qt_version=${qt_package_version%%+*}            # 6.4.2+dfsg-10 -> 6.4.2
compiler=x86_64-w64-mingw32-g++-posix
toolchain_key="gcc$($compiler -dumpversion | tr -c '[:alnum:].\n' '-')" # gcc12-posix
cache_root=${HEXQUILL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/hexquill}
prefix=$cache_root/qt-$qt_version-mingw-w64-$toolchain_key
stamp=$prefix/.hexquill-complete

if [ "${1:-}" = "--where" ]; then
    echo "$prefix"
    exit 0
fi
if [ -f "$stamp" ]; then
    say "Qt $qt_version for Windows is ready in $prefix ($(($(date +%s) - started)) s)"
    echo "$prefix"
    exit 0
fi

# Debian's source packages come through a deb-src entry for the archive the
# machine already uses.
source_dir=$cache_root/src/qt6-base-$qt_package_version
if [ ! -f "$source_dir/CMakeLists.txt" ]; then
    if ! apt-get source --print-uris "qt6-base=$qt_package_version" > /dev/null 2>&1; then
        say "adding a deb-src entry for the machine's Debian archive"
        sources=/etc/apt/sources.list.d/hexquill-deb-src.sources
        {
            for file in /etc/apt/sources.list.d/*.sources; do
                [ "$file" = "$sources" ] || sed -n 's/^Types: *deb$/Types: deb-src/;p' "$file"
                echo
            done
        } | "${as_root[@]}" tee "$sources" > /dev/null
        if [ -f /etc/apt/sources.list ]; then
            grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
                "${as_root[@]}" tee /etc/apt/sources.list.d/hexquill-deb-src.list > /dev/null || true
        fi
        "${as_root[@]}" apt-get update -qq
    fi
    say "fetching and unpacking Debian's qt6-base $qt_package_version"
    download=$cache_root/src/download
    rm -rf "$download" "$source_dir"
    mkdir -p "$download"
    (cd "$download" && apt-get source -qq "qt6-base=$qt_package_version" > /dev/null)
    mv "$download"/qt6-base-"$qt_version"* "$source_dir"
    rm -rf "$download"
fi

# Debian's source leaves out Wacom's wintab.h (its licence forbids changes),
# which the Windows platform plugin's tablet support includes. The plugin is
# built without that support: pens still reach the window through Windows' own
# pointer messages.
windows_plugin=$source_dir/src/plugins/platforms/windows
if [ ! -f "$source_dir/src/3rdparty/wintab/wintab.h" ]; then
    sed -i 's/CONDITION QT_FEATURE_tabletevent$/CONDITION FALSE # no wintab.h/' \
        "$windows_plugin/CMakeLists.txt" "$windows_plugin/../direct2d/CMakeLists.txt"
    for file in "$windows_plugin"/qwindowscontext.cpp "$windows_plugin"/qwindowspointerhandler.*; do
        sed -i 's/^#if QT_CONFIG(tabletevent)/#if 0 \/\/ no wintab.h/' "$file"
    done
fi

build_dir=$cache_root/build/qt-$qt_version-mingw-w64-$toolchain_key
say "configuring in $build_dir"
mkdir -p "$build_dir"
# Only what the window loads: no OpenGL, no network, SQL, D-Bus, printing or
# concurrency modules, and Qt's own copies of zlib, libpng, libjpeg, pcre2,
# harfbuzz and freetype instead of the system's Linux ones. The compiler's
# libraries are not linked in: the programs that use this Qt ship them as DLLs.
cmake -S "$source_dir" -B "$build_dir" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_EXE_LINKER_FLAGS_INIT= \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DBUILD_SHARED_LIBS=ON \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_vulkan=OFF -DFEATURE_sql=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_icu=OFF -DFEATURE_openssl=OFF \
    -DFEATURE_gif=ON -DFEATURE_jpeg=ON -DFEATURE_png=ON \
    > "$build_dir/configure.log" 2>&1 || {
    say "configuring failed; the last lines of $build_dir/configure.log:"
    tail -n 40 "$build_dir/configure.log" >&2
    exit 1
}

say "building (this takes a while on a small machine)"
cmake --build "$build_dir" --parallel "$(nproc)"
say "installing into $prefix"
cmake --install "$build_dir" > /dev/null
touch "$stamp"
say "Qt $qt_version for Windows is ready in $prefix ($(($(date +%s) - started)) s)"
echo "$prefix"
