#!/usr/bin/env bash
# The host's stored block: created with the defaults, handed back on the next run, and used.
source "$(dirname "$0")/e2e_lib.bash"

filterhost --size 32x32 --params "$WORK/stored.bin" -o "$WORK/a.png" > "$WORK/a.log" 2> "$WORK/a.err"
grep -q "starts from its defaults" "$WORK/a.err" || fail "a missing block file is not reported"
"$CLI" params default -o "$WORK/default.bin"
cmp "$WORK/stored.bin" "$WORK/default.bin" || fail "a new block is not the defaults"

# A changed block (pitch 60: looking up, no ground) is kept and rendered as the CLI renders it.
cp "$WORK/default.bin" "$WORK/pitched.bin"
printf '\x00\x00\x70\x42' | dd of="$WORK/pitched.bin" bs=1 seek=512 conv=notrunc status=none
cp "$WORK/pitched.bin" "$WORK/before.bin"
filterhost --size 48x40 --params "$WORK/pitched.bin" -o "$WORK/pitched.png" > "$WORK/b.log"
cmp "$WORK/pitched.bin" "$WORK/before.bin" || fail "a repeated filter changed the block"
"$CLI" render --size 48x40 --params "$WORK/before.bin" -o "$WORK/cli-pitched.png"
same_pixels "$WORK/pitched.png" "$WORK/cli-pitched.png"
# Angles far beyond the dialog's ranges, which only a stored block can bring: a pitch just above
# 1e34° (which looks 28° up) and layer 1 turned by 1e30°. The plug-in still computes the CLI's
# pixels.
"$CLI" params set "$WORK/before.bin" layerEnabled.1=1
printf '\xea\x84\xf6\x77' | dd of="$WORK/before.bin" bs=1 seek=512 conv=notrunc status=none
printf '\xca\xf2\x49\x71' | dd of="$WORK/before.bin" bs=1 seek=328 conv=notrunc status=none
cp "$WORK/before.bin" "$WORK/huge.bin"
filterhost --size 96x80 --params "$WORK/huge.bin" -o "$WORK/huge.png" > "$WORK/c.log"
expect_line "selector 3 result 0" "$WORK/c.log"
"$CLI" render --size 96x80 --params "$WORK/before.bin" -o "$WORK/cli-huge.png"
same_pixels "$WORK/huge.png" "$WORK/cli-huge.png"
# A file that cannot be a block is refused and left as it was.
for size in 535 537 1072; do
  head -c "$size" /dev/zero > "$WORK/odd.bin"
  filterhost --size 8x8 --params "$WORK/odd.bin" -o "$WORK/odd.png" > "$WORK/odd.log" 2>&1 &&
    fail "a $size-byte block file must be refused"
  [ "$(stat -c %s "$WORK/odd.bin")" = "$size" ] || fail "the $size-byte file was rewritten"
done
echo "parameter block kept"
