#!/usr/bin/env bash
# Measures what the CLI's deeper outputs change and redraws their pictures in docs/: banding of a
# night sky's gradient as plain, dithered and 16-bit PNG; shimmer along the horizon of an
# animation at 1 to 64 rays per pixel; an OpenEXR world texture read back; a few animation frames.
# Run after a native build; look at every picture before committing. Takes about a minute.
set -euo pipefail
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${AURELIND_BUILD_DIR:-$repo_root/build}/native
aurelind=$build/tools/cli/aurelind
measure=$build/bench/picture_measures
presets=$repo_root/assets/presets
out=$repo_root/out/figures
rm -rf "$out"
mkdir -p "$out/frames"

echo "== banding: the crescent moon's night sky, 960x540, column 720 from row 4 down 400 rows"
night=(render --params "$presets/bank3/02-crescent-moon.json" --size 960x540)
"$aurelind" "${night[@]}" -o "$out/plain.png" >/dev/null
"$aurelind" "${night[@]}" --dither -o "$out/blue-noise.png" >/dev/null
"$aurelind" "${night[@]}" --dither ordered -o "$out/ordered.png" >/dev/null
"$aurelind" "${night[@]}" --depth 16 -o "$out/deep.png" >/dev/null
for picture in plain blue-noise ordered deep; do
  "$measure" banding "$out/$picture.png" 720 4 400
  # The blue channel of the same stretch with its contrast raised eightfold.
  convert "$out/$picture.png" -crop 240x400+600+0 +repage -channel B -separate +channel -level 30%,42% \
    -depth 8 "$out/banding-$picture.png"
done
convert "$out"/banding-{plain,blue-noise,ordered,deep}.png +append "$repo_root/docs/cli-banding.png"

echo "== shimmer: the mackerel sky, 480x270, 12 frames from time 0 to 0.11"
for samples in 1 4 16 64; do
  "$aurelind" animate --params "$presets/bank1/05-mackerel-sky.json" --size 480x270 --time 0:0.11 --frames 12 \
    --samples $samples -o "$out/frames/s${samples}_%02d.png" >/dev/null
  echo "samples $samples:"
  "$measure" shimmer 170 222 "$out/frames/s${samples}"_*.png  # the streaks above the horizon
  "$measure" shimmer 20 120 "$out/frames/s${samples}"_*.png   # the sky overhead
done
for samples in 1 16; do
  convert "$out/frames/s${samples}_05.png" -crop 240x70+120+160 +repage -filter point -resize 300% \
    "$out/horizon-$samples.png"
done
convert "$out/horizon-1.png" "$out/horizon-16.png" -append "$repo_root/docs/cli-antialiasing.png"

echo "== a world texture: the afternoon sun as an OpenEXR panorama, read back"
"$aurelind" render --params "$presets/bank1/06-afternoon-sun.json" --panorama --size 2048x1024 \
  -o "$out/afternoon.exr" >/dev/null
"$measure" range "$out/afternoon.exr"
exrheader "$out/afternoon.exr" | grep -E 'envmap|R,'

echo "== animation: golden hour, the sun setting while the clouds drift"
"$aurelind" animate --params "$presets/bank2/01-golden-hour.json" --size 320x180 --time 0:3 \
  --sun-path 0.2,-1,0.35:0.2,-1,-0.02 --frames 4 --samples 4 -o "$out/frames/sunset_%d.png" >/dev/null
convert "$out"/frames/sunset_{0,1,2,3}.png +append "$repo_root/docs/cli-animation.png"
