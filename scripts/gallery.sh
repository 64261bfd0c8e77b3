#!/usr/bin/env bash
# Redraws the README's gallery: opens the dialogs of the built data file under Wine, on a
# true-colour display and on a 256-colour one, and keeps the screenshots in docs/gallery as
# small PNG files. Run after a build (scripts/build.sh); look at every picture before committing.
set -euo pipefail
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${AURELIND_BUILD_DIR:-$repo_root/build}
artifacts=$build_dir/win32/artifacts
out=$repo_root/docs/gallery
mkdir -p "$out"
for depth in 24 8; do
  (
    export AURELIND_DISPLAY_DEPTH=$depth
    [ "$depth" = 8 ] && export AURELIND_DISPLAY=${AURELIND_8BIT_DISPLAY:-:88}
    source "$repo_root/scripts/wine-env.sh"
    prepare_wine
    wine "$build_dir/win32/tests/win32_tests.exe" --gtest_brief=1 --gtest_filter='BuiltDialogs.*'
  )
done
for shot in sun-moon sky haze-fog clouds-1 help-and-tooltip dragging palette panorama browser-caption about \
    clouds-1-8bit; do
  convert "$artifacts/gallery-$shot.bmp" -dither None -colors 256 "PNG8:$out/$shot.png"
done
ls -l "$out"
