#!/usr/bin/env bash
# What the plug-in answers when the host cannot deliver, fails on a tile, or the user cancels;
# what was finished before the failure stays in the image, and nothing after it is touched.
source "$(dirname "$0")/e2e_lib.bash"

# finished_then_untouched HOST.png SIZE DONE-GEOMETRY REST-GEOMETRY: the host's picture equals
# the CLI's inside DONE and is still the host's white inside REST.
finished_then_untouched() {
  "$CLI" render --size "$2" -o "$WORK/cli.png"
  convert "$1" -crop "$3" +repage "$WORK/host-done.png"
  convert "$WORK/cli.png" -crop "$3" +repage "$WORK/cli-done.png"
  same_pixels "$WORK/host-done.png" "$WORK/cli-done.png"
  [ "$(convert "$1" -crop "$4" +repage -format '%[fx:minima.r*255]' info:)" = 255 ] ||
    fail "$1 was touched after the failure"
}

filterhost --size 64x64 --no-advance -o "$WORK/none.png" > "$WORK/none.log" && fail "no advanceState must not succeed"
expect_line "selector 3 result 1" "$WORK/none.log"

# 200 × 64 is four tiles; the third advanceState fails, so two tiles are rendered.
filterhost --size 200x64 --fail-advance-at 3 -o "$WORK/failed.png" > "$WORK/failed.log" && fail "a failed tile must be reported"
expect_line "selector 3 result -1" "$WORK/failed.log"
finished_then_untouched "$WORK/failed.png" 200x64 128x64+0+0 72x64+128+0

# Cancelling on row poll N: N - 1 rows counted and rendered, then -128, whichever threads
# rendered them: on the second row, inside the tile, on its last row.
for row in 2 5 33 64; do
  done=$((row - 1))
  filterhost --size 64x64 --cancel-at-row $row -o "$WORK/cancel.png" > "$WORK/cancel.log" &&
    fail "a cancel at row $row must be reported"
  expect_line "selector 3 result -128" "$WORK/cancel.log"
  expect_line "progress $((row - 2)) total 64" "$WORK/cancel.log"
  finished_then_untouched "$WORK/cancel.png" 64x64 64x$done+0+0 64x$((64 - done))+0+$done
done
echo "failures answered"
