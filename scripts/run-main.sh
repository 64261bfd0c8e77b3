#!/usr/bin/env bash
# The main job: builds everything, then renders the default sky twice, with the real plug-in
# loaded by filterhost under Wine and with the native CLI, into out/.
set -euo pipefail
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$repo_root/scripts/build.sh"
build_dir=${AURELIND_BUILD_DIR:-$repo_root/build}
dist_dir=${AURELIND_DIST_DIR:-$repo_root/dist}
source "$repo_root/scripts/wine-env.sh"
prepare_wine

out="$repo_root/out"
mkdir -p "$out"
cli="$build_dir/native/tools/cli/aurelind"
wine "$dist_dir/tools/filterhost.exe" "$dist_dir/Aurelind.8bf" --size 640x480 --mode rgb -o "$out/plugin-sky.png"
"$cli" render --size 640x480 --mode rgb -o "$out/cli-sky.png"
# The two must agree byte for byte; a difference fails the job.
printf 'plug-in against CLI: '
"$cli" compare "$out/plugin-sky.png" "$out/cli-sky.png" --tolerance 0
echo "The default sky, rendered by Aurelind.8bf in filterhost: $out/plugin-sky.png"
echo "The same sky from the native CLI:                       $out/cli-sky.png"
