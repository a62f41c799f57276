#!/usr/bin/env bash
# Runs every test through CTest on Qt's offscreen platform, with a private
# home and runtime folder so nothing outside the build tree is touched.
set -euo pipefail
build_dir=${1:-build}
scratch="$(cd "$build_dir" && pwd)/test-env"
mkdir -p "$scratch/home" "$scratch/config" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export QT_QPA_PLATFORM=offscreen
export HOME="$scratch/home"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime"
cd "$build_dir"
ctest --output-on-failure -j"$(nproc)"
