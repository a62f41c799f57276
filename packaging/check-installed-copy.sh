#!/usr/bin/env bash
# Installs Hexquill into a scratch prefix, checks what was installed, runs the installed
# hexquill-tool from PATH, and starts the installed hexquill to see where it keeps its files:
# an installed copy keeps "hexquill.ini" and "BigBmp.bmp" in the per-user data folder, whether
# or not its folder can be written; a copy in a writable folder of its own keeps them beside
# itself. The program writes neither file on start-up, so the checks are that it ran, which
# folders appeared, and that nothing at all appeared in the prefix.
set -u
usage="usage: check-installed-copy.sh CMAKE BUILD-DIR VERSION"
cmake=${1:?$usage}
build_dir=${2:?$usage}
version=${3:?$usage}

umask 022
scratch=$(mktemp -d)
chmod 755 "$scratch" # the unprivileged user must reach the prefix
prefix=$scratch/prefix
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { echo "FAILED: $*"; failed=$((failed + 1)); }

if ! "$cmake" --install "$build_dir" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log"
    echo "cmake --install failed"
    exit 1
fi

# What is installed, and nothing else.
expected="bin/hexquill
bin/hexquill-tool
libexec/hexquill/hexquill-tool-qt
share/applications/hexquill.desktop
share/doc/hexquill/changelog.gz
share/doc/hexquill/copyright
share/icons/hicolor/scalable/apps/hexquill.svg
share/man/man1/hexquill-tool.1.gz
share/man/man1/hexquill.1.gz
share/mime/packages/hexquill.xml"
for side in 16 22 24 32 48 64 128 256; do
    expected+=$'\n'"share/icons/hicolor/${side}x${side}/apps/hexquill.png"
done
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
expected=$(LC_ALL=C sort <<<"$expected")
if [ "$installed" = "$expected" ]; then
    pass
else
    fail "installed files differ from the expected ones:"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"
fi
for side in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${side}x${side}/apps/hexquill.png
    if file -b "$png" | grep -q "^PNG image data, $side x $side,"; then pass; else fail "$png: $(file -b "$png")"; fi
done
if xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/hexquill.svg"; then pass; else fail "SVG icon"; fi
for packed in "$prefix"/share/man/man1/*.gz "$prefix"/share/doc/hexquill/changelog.gz; do
    if gzip -t "$packed"; then pass; else fail "not gzip: $packed"; fi
done

# The installed tool, found on PATH.
said=$(PATH="$prefix/bin:$PATH" hexquill-tool --version)
if [ $? -eq 0 ] && [ "$said" = "hexquill-tool $version" ]; then pass; else fail "hexquill-tool --version said '$said'"; fi
# Its render runs the installed hexquill-tool-qt.
demo=$scratch/demo
if PATH="$prefix/bin:$PATH" hexquill-tool demo --output "$demo" >/dev/null &&
    said=$(PATH="$prefix/bin:$PATH" hexquill-tool render \
        --map "$demo/maps/MAP01.MAP" --shp-folder "$demo/shp" --output "$scratch/demo.png") &&
    [ "$said" = "1920 1920" ] && file -b "$scratch/demo.png" | grep -q "^PNG image data, 1920 x 1920,"; then
    pass
else
    fail "the installed hexquill-tool render said '$said'"
fi

# Starts hexquill for a moment on the offscreen platform, with a home and XDG folders of its own
# (home-NAME), as the user that as_user switches to (empty: whoever runs this script).
as_user=()
start_hexquill() { # NAME EXECUTABLE
    local home=$scratch/home-$1
    mkdir -p "$home/runtime"
    chmod 700 "$home/runtime"
    [ ${#as_user[@]} -eq 0 ] || chown -R 65534:65534 "$home"
    env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
        XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen \
        timeout 3 "${as_user[@]}" "$2" >"$home.log" 2>&1
    local status=$?
    if [ "$status" -eq 124 ]; then
        pass
    else
        fail "$1: hexquill ended early with status $status: $(cat "$home.log")"
    fi
}
user_folder() { echo "$scratch/home-$1/data/Hexquill/Hexquill"; }
prefix_listing() { (cd "$prefix" && find . | LC_ALL=C sort); }
expect_prefix_unchanged() { # NAME LISTING-BEFORE
    if [ "$(prefix_listing)" = "$2" ]; then pass; else fail "$1: files appeared in the prefix:"$'\n'"$(diff <(echo "$2") <(prefix_listing))"; fi
}
expect_user_folder() { # NAME
    if [ -d "$(user_folder "$1")" ]; then pass; else fail "$1: no per-user folder $(user_folder "$1")"; fi
}

before=$(prefix_listing)

# 1. An installed copy whose folder the user can write (root, or a prefix of one's own).
start_hexquill writable-install "$prefix/bin/hexquill"
expect_user_folder writable-install
expect_prefix_unchanged writable-install "$before"

# 2. An installed copy whose folder the user cannot write.
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    chmod -R a-w "$prefix"
fi
start_hexquill read-only-install "$prefix/bin/hexquill"
expect_user_folder read-only-install
expect_prefix_unchanged read-only-install "$before"
as_user=()
chmod -R u+w "$prefix"

# 3. A copy in a writable folder of its own keeps its files beside itself: no per-user folder.
mkdir "$scratch/portable"
cp "$prefix/bin/hexquill" "$scratch/portable/"
start_hexquill portable "$scratch/portable/hexquill"
if [ ! -e "$scratch/home-portable/data" ]; then pass; else fail "portable: a per-user folder appeared: $(find "$scratch/home-portable/data")"; fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
