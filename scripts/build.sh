#!/usr/bin/env bash
# Builds everything: the native tree (core, CLI, tools, unit tests), the data folder, and the
# cross tree (the plug-in, filterhost, Win32 tests). A second run reuses what is built.
set -euo pipefail
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo_root"
bash scripts/install-deps.sh

build_dir=${AURELIND_BUILD_DIR:-$repo_root/build}
dist_dir=${AURELIND_DIST_DIR:-$repo_root/dist}
jobs=$(nproc)

cmake -S . -B "$build_dir/native" -G Ninja -DDIST_DIR="$dist_dir" >/dev/null
cmake --build "$build_dir/native" -j "$jobs"
if cmake --build "$build_dir/native" --target help | grep -q '^zk_folder'; then
  cmake --build "$build_dir/native" --target zk_folder
fi

cmake -S . -B "$build_dir/win32" -G Ninja -DDIST_DIR="$dist_dir" \
  -DCMAKE_TOOLCHAIN_FILE="$repo_root/cmake/mingw-i686.cmake" \
  -DNATIVE_BUILD_DIR="$build_dir/native" \
  ${AURELIND_8BIT_DISPLAY:+-DAURELIND_8BIT_DISPLAY="$AURELIND_8BIT_DISPLAY"} >/dev/null
cmake --build "$build_dir/win32" -j "$jobs"
