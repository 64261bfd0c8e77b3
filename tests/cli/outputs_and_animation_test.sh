#!/usr/bin/env bash
# render's deeper outputs and animate, as a user runs them: each format is what it claims to be,
# --samples 1 is the plain picture, bad values and impossible combinations give one line, status
# 2 and no file, and a frame rendered alone is the same file as in the whole run.
# usage: outputs_and_animation_test.sh PATH/TO/aurelind
source "$(dirname "$0")/cli_test_lib.bash"

# Bytes 24 and 25 of a PNG: bit depth and colour type.
png_depth() { od -An -tu1 -j24 -N1 "$1" | tr -d ' '; }

sky=(--size 96x54)
"$aurelind" render "${sky[@]}" -o "$work/plain.png" >/dev/null || fail "plain render"

# The forms, each by its first four bytes; the extension picks the format unless --format is given.
"$aurelind" render "${sky[@]}" --samples 1 -o "$work/one.png" >/dev/null || fail "--samples 1"
cmp -s "$work/plain.png" "$work/one.png" || fail "--samples 1 changed the picture"
while IFS='|' read -r name signature args; do
  # shellcheck disable=SC2086
  "$aurelind" render "${sky[@]}" $args >/dev/null 2>"$work/stderr" || fail "$name: $(cat "$work/stderr")"
  out=${args##* }
  [ "$(head -c 4 "$out" | od -An -tx1 | tr -d ' \n')" = "$signature" ] || fail "$name: not the expected file"
done <<EOF2
exr by extension|762f3101|-o $work/a.exr
exr float|762f3101|--depth 32 -o $work/f.exr
exr by --format|762f3101|--format exr -o $work/e.pic
hdr by extension|233f5241|-o $work/a.hdr
hdr panorama|233f5241|--panorama -o $work/p.hdr
png 16|89504e47|--depth 16 -o $work/deep.png
png dithered|89504e47|--dither -o $work/blue.png
png ordered|89504e47|--dither ordered -o $work/ordered.png
png antialiased|89504e47|--samples 4 -o $work/aa.png
png 16 gray|89504e47|--depth 16 --mode gray -o $work/deep-gray.png
EOF2
[ "$(png_depth "$work/deep.png")" = 16 ] || fail "--depth 16 wrote depth $(png_depth "$work/deep.png")"
[ "$(png_depth "$work/blue.png")" = 8 ] || fail "--dither wrote depth $(png_depth "$work/blue.png")"
# Dither moves a channel by at most one level; several rays per pixel move edges further.
for picture in blue:1 ordered:1 aa:64; do
  tolerance=${picture#*:} picture=${picture%:*}
  cmp -s "$work/plain.png" "$work/$picture.png" && fail "$picture.png is the plain picture"
  "$aurelind" compare "$work/plain.png" "$work/$picture.png" --tolerance "$tolerance" >/dev/null ||
    fail "$picture.png is not the same sky"
done
cmp -s "$work/blue.png" "$work/ordered.png" && fail "the two dithers are the same"
if command -v exrheader >/dev/null; then
  "$aurelind" render "${sky[@]}" --panorama -o "$work/world.exr" >/dev/null || fail "exr panorama"
  exrheader "$work/world.exr" | grep -q "envmap.*latitude-longitude" || fail "the panorama is not marked as a world map"
  exrheader "$work/a.exr" | grep -q "envmap" && fail "a perspective picture is marked as a world map"
  exrheader "$work/a.exr" | grep -q "R, 16-bit floating-point" || fail "exr is not half float by default"
  exrheader "$work/f.exr" | grep -q "R, 32-bit floating-point" || fail "--depth 32 is not float"
fi

# Bad values and combinations no file can hold: one line, status 2, nothing written.
while IFS='|' read -r name pattern args; do
  # shellcheck disable=SC2086
  expect_usage_error "$name" "$pattern" render "${sky[@]}" $args
done <<EOF2
format|bad format 'tiff': expected png, exr or hdr|--format tiff -o $work/out/a.png
depth 12|bad depth '12': expected 8, 16 or 32|--depth 12 -o $work/out/a.png
depth 32 png|--depth 32 is for OpenEXR|--depth 32 -o $work/out/a.png
depth 8 exr|--depth 8 is for PNG|--depth 8 -o $work/out/a.exr
depth hdr|--depth does not apply to Radiance HDR|--depth 16 -o $work/out/a.hdr
dither 16|--dither is for 8-bit PNG output|--dither --depth 16 -o $work/out/a.png
dither exr|--dither is for 8-bit PNG output|--dither ordered --format exr -o $work/out/a.png
dither kind|bad dither 'floyd'|--dither floyd -o $work/out/a.png
samples 0|--samples must be a whole number from 1 to 1024, not '0'|--samples 0 -o $work/out/a.png
samples 1025|--samples must be a whole number from 1 to 1024|--samples 1025 -o $work/out/a.png
samples word|--samples must be a whole number|--samples many -o $work/out/a.png
EOF2
expect_refusal "too large for Radiance" "too large for a Radiance HDR file" render --size 32767x32767 -o "$work/out/a.hdr"

# Animation: every frame, then one of them alone, byte for byte; the clouds move between frames.
mkdir "$work/frames"
anim=(animate "${sky[@]}" --time 0:40 --frames 4)
"$aurelind" "${anim[@]}" -o "$work/frames/sky_%04d.png" >/dev/null || fail "animate"
[ "$(ls "$work/frames")" = "$(printf 'sky_0000.png\nsky_0001.png\nsky_0002.png\nsky_0003.png')" ] ||
  fail "frames written: $(ls "$work/frames")"
"$aurelind" "${anim[@]}" --frame 2 -o "$work/alone_%d.png" >/dev/null || fail "animate --frame 2"
cmp -s "$work/frames/sky_0002.png" "$work/alone_2.png" || fail "frame 2 alone differs from frame 2 of the run"
cmp -s "$work/frames/sky_0000.png" "$work/frames/sky_0003.png" && fail "the clouds did not move"
"$aurelind" render "${sky[@]}" -o "$work/time0.png" >/dev/null
cmp -s "$work/frames/sky_0000.png" "$work/time0.png" || fail "frame 0 is not the sky at time 0"
"$aurelind" "${anim[@]}" --samples 2 --depth 32 --frame 3 --threads 1 -o "$work/one_%d.exr" >/dev/null &&
  "$aurelind" "${anim[@]}" --samples 2 --depth 32 --frame 3 --threads 3 -o "$work/three_%d.exr" >/dev/null &&
  cmp -s "$work/one_3.exr" "$work/three_3.exr" || fail "an antialiased float frame depends on the threads"
# The sun's path ends where it was asked to.
"$aurelind" params default --json -o "$work/low-sun.json" >/dev/null
"$aurelind" params set "$work/low-sun.json" 'sunDirection=0.6,-0.8,0' >/dev/null
"$aurelind" render "${sky[@]}" --params "$work/low-sun.json" -o "$work/low-sun.png" >/dev/null
"$aurelind" animate "${sky[@]}" --sun-path 0,-1,0.8:0.6,-0.8,0 --frames 3 --frame 2 -o "$work/sun_%d.png" >/dev/null ||
  fail "animate --sun-path"
"$aurelind" compare "$work/sun_2.png" "$work/low-sun.png" --tolerance 1 >/dev/null ||
  fail "the sun's path does not end at its second direction"

keep_unchanged "$work/frames/sky_0000.png"
while IFS='|' read -r name pattern args; do
  # shellcheck disable=SC2086
  expect_usage_error "$name" "$pattern" animate "${sky[@]}" $args
done <<EOF2
no number|has no %d or %0Nd|--time 0:1 --frames 2 -o $work/out/sky.png
string format|bad OUT|--time 0:1 --frames 2 -o $work/out/sky_%s.png
two numbers|bad OUT|--time 0:1 --frames 2 -o $work/out/%d_%d.png
wide number|bad OUT|--time 0:1 --frames 2 -o $work/out/%010d.png
frame past the end|--frame 2 is past the last frame, 1|--time 0:1 --frames 2 --frame 2 -o $work/out/%d.png
frames 0|--frames must be a whole number from 1|--time 0:1 --frames 0 -o $work/out/%d.png
time range|time must be a number from -10000 to 10000, not '1e5'|--time 0:1e5 --frames 2 -o $work/out/%d.png
time form|bad --time '3': expected FROM:TO|--time 3 --frames 2 -o $work/out/%d.png
nothing moves|nothing moves|--frames 2 -o $work/out/%d.png
opposite sun|the two directions are opposite|--sun-path 0,1,0:0,-1,0 --frames 2 -o $work/out/%d.png
zero sun|sunDirection|--sun-path 0,0,0:0,1,0 --frames 2 -o $work/out/%d.png
dither float|--dither is for 8-bit PNG output|--time 0:1 --frames 2 --dither -o $work/out/%d.exr
EOF2
# A frame that cannot be written stops the run before the first frame is rendered.
printf 'keep' >"$work/out-locked_1.png"
chmod 444 "$work/out-locked_1.png"
keep_unchanged "$work/out-locked_1.png"
expect_refusal "a read-only frame" "read-only" animate "${sky[@]}" --time 0:1 --frames 3 -o "$work/out/../out-locked_%d.png"
[ ! -e "$work/out-locked_0.png" ] || fail "frame 0 was written although frame 1 could not be"
"$aurelind" animate "${sky[@]}" --time 0:1 --frames 2 -o "$work/100%%_%d.png" >/dev/null && [ -f "$work/100%_1.png" ] ||
  fail "%% in OUT is not a percent sign"

# Every new option is on its command's help page.
"$aurelind" render --help >"$work/help" 2>&1
for option in --format --depth --dither --samples; do
  grep -q -- "$option" "$work/help" || fail "render --help lacks $option"
done
"$aurelind" animate --help >"$work/help" 2>&1
for option in --time --frames --sun-path --frame --samples --dither; do
  grep -q -- "$option" "$work/help" || fail "animate --help lacks $option"
done

finish "outputs and animation"
