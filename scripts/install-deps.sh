#!/usr/bin/env bash
# Installs the Debian packages Hexquill needs to build, run and test.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-apps imagemagick twm
    dbus-daemon at-spi2-core python3-pyatspi
    desktop-file-utils libxml2-utils shared-mime-info man-db
    dpkg-dev file lintian
    clang libclang-rt-14-dev clang-format-14
    ccache
    # The Windows build of the core and hexquill-tool, and running its tests.
    g++-mingw-w64-x86-64-posix wine64
    # Wine's own fonts (Tahoma and the like), as the windows under Wine use them.
    fonts-wine
    # zlib for the Windows window's PNG coding.
    libz-mingw-w64-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
