#!/usr/bin/env bash
# The CLI's render and params commands: bad input gives one clear line, a non-zero exit and no
# output file; threads change nothing in the picture; parameter files round-trip.
# usage: render_and_params_test.sh PATH/TO/aurelind
source "$(dirname "$0")/cli_test_lib.bash"

png_color_type() { od -An -tu1 -j25 -N1 "$1" | tr -d ' '; }

"$aurelind" params default -o "$work/defaults.bin" || fail "params default"
head -c 535 "$work/defaults.bin" >"$work/short.bin"
{ cat "$work/defaults.bin"; printf 'x'; } >"$work/long.bin"

# Sizes out of the interface's 16-bit range, malformed sizes, and every bad option value.
for size in 0x10 10x0 -5x10 10x-5 40000x10 10x40000 32768x1 abc 10x 10x10x10 " 10x10" 1e3x10 +5x10; do
  expect_usage_error "size '$size'" "bad size" render --size "$size" -o "$work/out/a.png"
done
expect_refusal "too large for PNG" "too large" render --size 32767x32767 -o "$work/out/a.png"
expect_usage_error "mode" "bad mode" render --mode cmyk -o "$work/out/a.png"
expect_usage_error "threads 0" "threads must be a whole number from 1 to 1024" render --threads 0 -o "$work/out/a.png"
expect_usage_error "unknown option" "not expected: --colour" render --colour -o "$work/out/a.png"
expect_usage_error "no output" "--output is required" render --size 10x10
expect_refusal "short block" "535 bytes instead of 536" render --params "$work/short.bin" -o "$work/out/a.png"
expect_refusal "long block" "not a parameter block: longer than 536 bytes" render --params "$work/long.bin" -o "$work/out/a.png"
expect_refusal "missing block" "cannot read" render --params "$work/none.bin" -o "$work/out/a.png"
expect_refusal "unwritable output" "cannot write" render --size 8x8 -o "$work/out/no/such/dir/a.png"
expect_refusal "show short block" "535 bytes" params show "$work/short.bin"
expect_refusal "params default unwritable" "cannot write" params default -o "$work/out/no/dir/p.bin"

# Output goes only to a regular file its owner may write, even for root, and through links: a
# pipe (standing in for any special file; a device would be at risk if this failed) or a
# read-only file is left alone, a link stays a link.
mkfifo "$work/pipe"
printf 'keep' >"$work/locked.png"
chmod 444 "$work/locked.png"
keep_unchanged "$work/pipe" "$work/locked.png"
expect_refusal "output is a pipe" "cannot write $work/pipe: not a regular file" render --size 8x8 -o "$work/pipe"
expect_refusal "output is read-only" "locked.png: the file is read-only" render --size 8x8 -o "$work/locked.png"
expect_refusal "parameters onto a read-only file" "read-only" params default -o "$work/locked.png"
ln -s pipe "$work/to-pipe"
expect_refusal "output links to a pipe" "not a regular file" render --size 8x8 -o "$work/to-pipe"
keep_unchanged
mkdir "$work/real"
printf 'old' >"$work/real/sky.png"
chmod 604 "$work/real/sky.png"
ln -s real/sky.png "$work/link.png"
"$aurelind" render --size 8x8 -o "$work/link.png" || fail "render through a link"
[ -L "$work/link.png" ] || fail "the link was replaced by a file"
[ "$(od -An -c -j1 -N3 "$work/real/sky.png" | tr -d ' ')" = "PNG" ] || fail "the link's file was not written"
[ "$(stat -c %a "$work/real/sky.png")" = 604 ] || fail "the replaced file lost its mode: $(stat -c %a "$work/real/sky.png")"
[ "$(ls -A "$work/real")" = sky.png ] || fail "temporary files left behind: $(ls -A "$work/real")"

# Threads share the tiles, never the result: partial tiles at the right and bottom edges too.
for mode in rgb gray; do
  for threads in 1 2 3; do
    "$aurelind" render --size 150x70 --mode $mode --threads $threads -o "$work/$mode$threads.png" 2>/dev/null ||
      fail "render $mode with $threads threads"
  done
  cmp -s "$work/${mode}1.png" "$work/${mode}2.png" || fail "$mode: 1 and 2 threads differ"
  cmp -s "$work/${mode}1.png" "$work/${mode}3.png" || fail "$mode: 1 and 3 threads differ"
done
[ "$(png_color_type "$work/rgb1.png")" = 2 ] || fail "rgb output is not an RGB PNG"
[ "$(png_color_type "$work/gray1.png")" = 0 ] || fail "gray output is not a grayscale PNG"

# The defaults on disk render like the built-in defaults; the panorama is another picture.
"$aurelind" render --size 150x70 --threads 1 --params "$work/defaults.bin" -o "$work/fromfile.png" ||
  fail "render from file"
cmp -s "$work/rgb1.png" "$work/fromfile.png" || fail "defaults file renders differently"
"$aurelind" render --size 150x70 --panorama -o "$work/pano.png" || fail "render panorama"
cmp -s "$work/rgb1.png" "$work/pano.png" && fail "panorama equals the perspective picture"
ls -A "$work" | grep -q tmp && fail "temporary files left behind"

# The written block is exactly 536 bytes and shows every field by name.
[ "$(wc -c <"$work/defaults.bin")" -eq 536 ] || fail "default block is not 536 bytes"
"$aurelind" params show "$work/defaults.bin" >"$work/show.txt" || fail "params show"
for line in "version 1" "seed 4567897" "sunDirection.y -0.14834045" "sunDirection.z 0.98893636" \
            "moonDirection.y -0.62469506" "layers.1.altitude 40" "layers.4.altitude 70" \
            "hazeColor tag 10 rgb 1 1 1 spare 0" "skyColor tag 0 rgb 0.15 0.4 1 spare 0" \
            "layerEnabled.1 1" "layerEnabled.2 0" "fogEnabled 0" "dialogMode 2" "cameraFocal 20"; do
  grep -qxF "$line" "$work/show.txt" || fail "params show lacks '$line'"
done
# 35 fields before the layers, 10 per layer, 12 after them.
[ "$(wc -l <"$work/show.txt")" -eq $((35 + 40 + 12)) ] || fail "params show prints $(wc -l <"$work/show.txt") lines"

# A changed byte shows up under its own name: seed at offset 24 set to 45913 (0x0000B359).
cp "$work/defaults.bin" "$work/seed.bin"
printf '\x59\xb3\x00\x00' | dd of="$work/seed.bin" bs=1 seek=24 conv=notrunc status=none
"$aurelind" params show "$work/seed.bin" | grep -qx "seed 45913" || fail "changed seed not shown"

finish "render and params commands"
