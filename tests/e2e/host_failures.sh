#!/usr/bin/env bash
# What the plug-in answers when the host cannot deliver, fails on a tile, or the user cancels;
# tiles finished before the failure stay in the image.
source "$(dirname "$0")/e2e_lib.bash"

filterhost --size 64x64 --no-advance -o "$WORK/none.png" > "$WORK/none.log" && fail "no advanceState must not succeed"
expect_line "selector 3 result 1" "$WORK/none.log"

# 200 × 64 is four tiles; the third advanceState fails, so two tiles are rendered.
filterhost --size 200x64 --fail-advance-at 3 -o "$WORK/failed.png" > "$WORK/failed.log" && fail "a failed tile must be reported"
expect_line "selector 3 result -1" "$WORK/failed.log"
"$CLI" render --size 200x64 -o "$WORK/cli.png"
convert "$WORK/failed.png" -crop 128x64+0+0 +repage "$WORK/failed-done.png"
convert "$WORK/cli.png" -crop 128x64+0+0 +repage "$WORK/cli-done.png"
same_pixels "$WORK/failed-done.png" "$WORK/cli-done.png" 1
convert "$WORK/failed.png" -crop 72x64+128+0 +repage -format '%[fx:minima.r*255]' info: > "$WORK/rest"
[ "$(cat "$WORK/rest")" = 255 ] || fail "tiles after the failure were touched"

# Cancelling on the fifth row poll: four rows rendered, then -128.
filterhost --size 64x64 --cancel-at-row 5 -o "$WORK/cancel.png" > "$WORK/cancel.log" && fail "a cancel must be reported"
expect_line "selector 3 result -128" "$WORK/cancel.log"
expect_line "progress 3 total 64" "$WORK/cancel.log"
"$CLI" render --size 64x64 -o "$WORK/cli64.png"
convert "$WORK/cancel.png" -crop 64x4+0+0 +repage "$WORK/cancel-done.png"
convert "$WORK/cli64.png" -crop 64x4+0+0 +repage "$WORK/cli64-done.png"
same_pixels "$WORK/cancel-done.png" "$WORK/cli64-done.png" 1
convert "$WORK/cancel.png" -crop 64x60+0+4 +repage -format '%[fx:minima.r*255]' info: > "$WORK/rest"
[ "$(cat "$WORK/rest")" = 255 ] || fail "rows after the cancel were rendered"
echo "failures answered"
