#!/usr/bin/env bash
# Hosts that hand the plug-in handles it did not make, blocks that are no stored block, or
# images it cannot render: no fault, nothing read or written past what the host gave, and the
# interface's bad-mode answer before any work.
source "$(dirname "$0")/e2e_lib.bash"

"$CLI" params default -o "$WORK/default.bin"
"$CLI" render --size 40x30 -o "$WORK/cli-default.png"
cp "$WORK/default.bin" "$WORK/pitched.bin"
printf '\x00\x00\x70\x42' | dd of="$WORK/pitched.bin" bs=1 seek=512 conv=notrunc status=none
"$CLI" render --size 40x30 --params "$WORK/pitched.bin" -o "$WORK/cli-pitched.png"
head -c 536 /dev/urandom > "$WORK/random.bin"

# name | filterhost switches | the sky it must render
cases=(
  "8-byte handle fenced|--foreign-params 8|default"
  "100-byte handle fenced|--foreign-params 100|default"
  "stored block in a fenced handle of its size|--params PITCHED --foreign-params 536|pitched"
  "stored block, host tells no sizes|--params PITCHED --no-handle-procs|default"
  "garbage handle|--garbage-params|default"
  "random block|--params RANDOM|default"
  "stored block, dialog asked first|--params PITCHED --dialog|pitched"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name switches sky <<< "$entry"
  cp "$WORK/pitched.bin" "$WORK/p.bin"
  cp "$WORK/random.bin" "$WORK/r.bin"
  switches=${switches//PITCHED/$WORK/p.bin}
  switches=${switches//RANDOM/$WORK/r.bin}
  answer=""
  if [[ $switches == *--dialog* ]]; then
    answer_dialog Aurelind Return &
    answer=$!
  fi
  # shellcheck disable=SC2086
  filterhost --size 40x30 $switches -o "$WORK/out.png" > "$WORK/run.log" 2>&1 ||
    { cat "$WORK/run.log" >&2; fail "$name: the run failed"; }
  [ -z "$answer" ] || wait "$answer" || fail "$name: the dialog was not answered"
  expect_line "selector 3 result 0" "$WORK/run.log"
  same_pixels "$WORK/out.png" "$WORK/cli-$sky.png" 0
done

# Modes the renderer cannot write, at prepare and at a start without prepare.
for mode in "--image-mode indexed" "--image-mode cmyk" "--image-mode lab" "--image-mode bitmap" \
            "--image-mode multichannel" "--image-mode duotone" "--image-mode 77" \
            "--mode gray --image-mode rgb" "--planes 2"; do
  for selector in 2 3; do
    extra=""
    [ "$selector" = 3 ] && extra="--no-prepare"
    rm -f "$WORK/bad.png"
    # shellcheck disable=SC2086
    filterhost --size 16x16 $mode $extra -o "$WORK/bad.png" > "$WORK/bad.log" 2>&1 &&
      fail "$mode: a bad mode must not succeed"
    expect_line "selector $selector result -30101" "$WORK/bad.log"
    if [ "$selector" = 3 ]; then
      [ "$(convert "$WORK/bad.png" -format '%[fx:minima*255]' info:)" = 255 ] ||
        fail "$mode: pixels were written"
    fi
  done
done
echo "hostile hosts answered"
