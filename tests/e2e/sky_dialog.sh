#!/usr/bin/env bash
# The real plug-in's dialog from filterhost --dialog, answered with real keys: Escape cancels and
# hands the host its block back byte for byte with nothing rendered; Enter confirms and the
# render that follows is the stored sky.
source "$(dirname "$0")/e2e_lib.bash"

"$CLI" params default -o "$WORK/default.bin"
cp "$WORK/default.bin" "$WORK/pitched.bin"
printf '\x00\x00\x70\x42' | dd of="$WORK/pitched.bin" bs=1 seek=512 conv=notrunc status=none
"$CLI" render --size 64x48 --params "$WORK/pitched.bin" -o "$WORK/cli.png"

cp "$WORK/pitched.bin" "$WORK/cancel.bin"
answer_dialog Aurelind Escape & answer=$!
filterhost --size 64x48 --dialog --params "$WORK/cancel.bin" -o "$WORK/cancel.png" > "$WORK/cancel.log" 2>&1 &&
  fail "a cancelled dialog must not answer 0"
wait "$answer" || fail "the dialog was not answered"
expect_line "selector 3 result 1" "$WORK/cancel.log"
cmp "$WORK/cancel.bin" "$WORK/pitched.bin" || fail "cancel changed the block"
[ "$(convert "$WORK/cancel.png" -format '%[fx:minima*255]' info:)" = 255 ] || fail "cancel rendered pixels"

cp "$WORK/pitched.bin" "$WORK/ok.bin"
answer_dialog Aurelind Return & answer=$!
filterhost --size 64x48 --dialog --params "$WORK/ok.bin" -o "$WORK/ok.png" > "$WORK/ok.log" 2>&1 ||
  { cat "$WORK/ok.log" >&2; fail "the confirmed dialog failed"; }
wait "$answer" || fail "the dialog was not answered"
expect_line "selector 3 result 0" "$WORK/ok.log"
# OK keeps the block; the driver marks it as edited through the dialog (dialogMode 1).
cmp -n 534 "$WORK/ok.bin" "$WORK/pitched.bin" || fail "OK without edits changed the block"
same_pixels "$WORK/ok.png" "$WORK/cli.png" 0
echo "sky dialog answered"
