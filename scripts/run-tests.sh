#!/usr/bin/env bash
# Builds everything and runs every test: native unit tests, the same suites and the Win32
# tests under Wine, the end-to-end runs of the real plug-in in filterhost, and the unit tests
# and fuzz seeds again under the sanitizers (scripts/sanitize.sh).
set -euo pipefail
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$repo_root/scripts/build.sh"
build_dir=${AURELIND_BUILD_DIR:-$repo_root/build}
source "$repo_root/scripts/wine-env.sh"
prepare_wine

status=0
ctest --test-dir "$build_dir/native" --output-on-failure -j 2 || status=1
bash "$repo_root/scripts/sanitize.sh" || status=1
ctest --test-dir "$build_dir/win32" --output-on-failure || status=1
exit $status
