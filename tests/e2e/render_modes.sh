#!/usr/bin/env bash
# The plug-in renders every image mode; its pixels are the native CLI's, and the transparency of
# the input survives.
source "$(dirname "$0")/e2e_lib.bash"
size=150x70  # three tiles across, two down, with partial edge tiles

"$CLI" render --size $size --mode rgb -o "$WORK/cli-rgb.png"
"$CLI" render --size $size --mode gray -o "$WORK/cli-gray.png"

for mode in rgb gray; do
  filterhost --size $size --mode $mode -o "$WORK/host-$mode.png" > "$WORK/$mode.log"
  expect_line "name Aurelind" "$WORK/$mode.log"
  expect_line "selector 2 result 0" "$WORK/$mode.log"
  expect_line "selector 3 result 0" "$WORK/$mode.log"
  same_pixels "$WORK/host-$mode.png" "$WORK/cli-$mode.png"
done

# An input with an alpha ramp: the sky replaces the colours, the alpha stays.
convert -size $size gradient:white-black -alpha copy -channel RGB -fx 0.3 "$WORK/input.png"
for mode in rgba graya; do
  filterhost --input "$WORK/input.png" --mode $mode -o "$WORK/host-$mode.png" > "$WORK/$mode.log"
  expect_line "selector 3 result 0" "$WORK/$mode.log"
  convert "$WORK/input.png" -alpha extract "$WORK/alpha-in.png"
  convert "$WORK/host-$mode.png" -alpha extract "$WORK/alpha-out.png"
  same_pixels "$WORK/alpha-in.png" "$WORK/alpha-out.png"
  colour=$([ $mode = rgba ] && echo rgb || echo gray)
  convert "$WORK/host-$mode.png" -alpha off -type $([ $mode = rgba ] && echo TrueColor || echo Grayscale) \
    -define png:color-type=$([ $mode = rgba ] && echo 2 || echo 0) "$WORK/host-$mode-colour.png"
  same_pixels "$WORK/host-$mode-colour.png" "$WORK/cli-$colour.png"
done
echo "all modes rendered"
