#!/usr/bin/env bash
# Real pointer input on every kind of control of the plug-in's dialog, from filterhost --dialog:
# pads, sliders, switches, a palette swatch and the page tabs. After OK the block the host
# stored holds each control's value as its mapping gives it for the exact pixels dragged, and the
# rendered sky is the CLI's render of that block; Cancel after the same edits hands back the
# block byte for byte. Each page tab shows its own controls.
source "$(dirname "$0")/e2e_lib.bash"
block() { python3 "$SOURCE_DIR/tests/e2e/block.py" "$@"; }

"$CLI" params default -o "$WORK/default.bin"

# One edit a row, played in this order in one dialog: control id | what the pointer does |
# action and its arguments | the fields it leaves, expected~tolerance. Pad steps are pointer
# offsets from the press point (the pad brings the pointer back after each report); a slide
# presses on the thumb and moves the pointer to the second point. Expected values from the
# defaults (sun at (0, -0.1483, 0.9889), focal 20, pitch 0, layer 2 at coverage 50,
# rotation 0, scale 50,50, altitude 50, drift 30) and each control's mapping:
EDITS=(
  # x - dx 0.005, z - dy 0.005; y stays behind the camera with |y| = sqrt(1 - x² - z²)
  "193|sun dome 20 left, 16 down|pad 254 118 -20,16|sunDirection[0]=0.1~1e-6 sunDirection[2]=0.908936~1e-6"
  # the switch turns y to the camera's side, keeping its size
  "110|sun side switch on|click 440 88|sunDirection[1]=0.404765~1e-6"
  "113|sun glow 3 x 15 right|pad 441 193 15,0 15,0 15,0|sunAura=45"
  # tilt + 2 dx, phase + 2 dy
  "118|moon tilt and phase 10 right, 5 down|pad 569 209 10,5|moonTilt=20 moonPhase=10"
  # the colour shown under the pointer where the button is let go, tag 0
  "111|sun colour from the palette|pick 448 120 560 150 sunColor|"
  # s = sqrt(20 / 100) 100 + 10, focal = (s / 100)² 100
  "103|zoom 10 right|pad 56 252 10,0|cameraFocal=29.944271~1e-5"
  # pitch ± dx² / 10 a step: + 10, then - 1.6
  "104|pitch 10 right, then 4 left|pad 116 252 10,0 -4,0|cameraPitch=8.4~1e-5"
  "102|Sky tab|tab 332 28 sky|"
  # thumb 10 wide on a 136 track: value = thumb travel x 100 / 126
  "122|rainbow thumb 63 right|slide 621 88 684 88|rainbowIntensity=50"
  "102|Haze & fog tab|tab 420 28 haze-fog|"
  "140|fog switch on|click 536 64|fogEnabled=1"
  # the default haze colour's tag 10 goes with it
  "131|haze colour from the palette|pick 328 96 400 140 hazeColor|"
  # enabled by the fog switch; from 100 (thumb at the track's end) 63 left
  "145|fog amount thumb 63 left|slide 747 224 684 224|fogIntensity=50"
  "102|Clouds 1 tab|tab 508 28 clouds-1|"
  "154|layer 1 contrast 30 left|pad 248 152 -30,0|layers[0].contrast=70"
  "102|Clouds 2 tab|tab 596 28 clouds-2|"
  "160|layer 2 switch on|click 224 64|layerEnabled[1]=1"
  "166|layer 2 coverage 20 right|pad 456 152 20,0|layers[1].coverage=70"
  # 0 + 2 dx wraps to 340
  "167|layer 2 rotation 10 left|pad 560 152 -10,0|layers[1].rotation=340"
  "168|layer 2 scale 10 left, 5 down|pad 664 152 -10,5|layers[1].scaleX=40 layers[1].scaleY=55"
  # dragging up raises it
  "169|layer 2 altitude 12 up|pad 768 152 0,-12|layers[1].altitude=62"
  # dragged past the track's end: held at the maximum
  "162|layer 2 drift thumb far right|slide 346 264 600 264|layers[1].driftSpeed=100"
)

# What a page shows at one point, proving its controls are up: the swatch of the sky colour, the
# haze colour swatch, layer 1's colour swatch. (Clouds 2 is set against Clouds 1 below.)
declare -A PAGE_PROBE=(
  [sky]="328 88 2666ff"
  [haze-fog]="328 96 ffffff"
  [clouds-1]="456 64 ffffff"
)

# Plays the table on the dialog; fills CHECKS with every row's expected fields.
play_edits() {
  local win=$1 row id what action checks rgb
  CHECKS=()
  for row in "${EDITS[@]}"; do
    IFS='|' read -r id what action checks <<<"$row"
    set -- $action
    case $1 in
      pad) shift; pad_drag "$win" "$@" ;;
      click) click_at "$win" "$2" "$3" ;;
      slide) hold_at "$win" "$2" "$3" "$4" "$5"; release_button ;;
      pick)
        hold_at "$win" "$2" "$3" "$4" "$5"
        rgb=$(pixel_at "$win" "$4" "$5")
        release_button
        [ "$(pixel_at "$win" "$2" "$3")" = "$rgb" ] || fail "control $id: the swatch does not show #$rgb"
        checks=$(printf '%s.red=%d/255 %s.green=%d/255 %s.blue=%d/255 %s.colorTag=0' \
          "$6" 0x"${rgb:0:2}" "$6" 0x"${rgb:2:2}" "$6" 0x"${rgb:4:2}" "$6")
        ;;
      tab)
        click_at "$win" "$2" "$3"
        xdotool mousemove --window "$win" 8 8 sleep 0.2  # off every control: no help text
        import -window "$win" "$WORK/page-$4.png"
        if [ -n "${PAGE_PROBE[$4]:-}" ]; then
          set -- ${PAGE_PROBE[$4]}
          [ "$(pixel_at "$win" "$1" "$2")" = "$3" ] || fail "control $id: page shows no #$3 at $1,$2"
        fi
        ;;
      *) fail "unknown action $1" ;;
    esac
    for c in $checks; do CHECKS+=("$c|$id $what"); done
  done
}

# open_dialog BLOCK OUT LOG: runs the host on the block in the background; sets WIN and HOST.
# A failing check leaves no dialog open behind it.
HOST=
trap '[ -z "$HOST" ] || kill "$HOST" 2>/dev/null; rm -rf "$WORK"; stop_display' EXIT
open_dialog() {
  filterhost --size 64x48 --dialog --params "$1" -o "$2" >"$3" 2>&1 &
  HOST=$!
  WIN=$(wait_window Aurelind) || fail "no dialog"
  sleep 1.5  # the dialog builds its controls after the window shows
}

# Confirmed: every row's fields hold the mapped values.
cp "$WORK/default.bin" "$WORK/ok.bin"
open_dialog "$WORK/ok.bin" "$WORK/ok.png" "$WORK/ok.log"
play_edits "$WIN"
# Clouds 2 opened with layer 2's switch off, unlike layer 1's; switched on it looks like it.
switch1=$(image_pixel "$WORK/page-clouds-1.png" 232 64)
[ "$(image_pixel "$WORK/page-clouds-2.png" 232 64)" != "$switch1" ] || fail "Clouds 2 shows layer 1's switch"
[ "$(pixel_at "$WIN" 232 64)" = "$switch1" ] || fail "layer 2's switch does not look on"
xdotool windowfocus --sync "$WIN" key Return
wait "$HOST" || { cat "$WORK/ok.log" >&2; HOST=; fail "the confirmed dialog failed"; }
HOST=
expect_line "selector 3 result 0" "$WORK/ok.log"
wrong=0
for c in "${CHECKS[@]}"; do
  block check "$WORK/ok.bin" "${c%%|*}" || { echo "  after: ${c#*|}" >&2; wrong=1; }
done
[ "$wrong" = 0 ] || fail "the stored block misses edits"
# Nothing else moved: besides the table's fields only the driver's mark of a dialog edit.
named=$(printf '%s\n' "${CHECKS[@]%%=*}" dialogMode | sort -u)
extra=$(block diff "$WORK/ok.bin" "$WORK/default.bin" | sort | comm -23 - <(echo "$named"))
[ -z "$extra" ] || fail "OK changed fields no control was edited: $extra"
"$CLI" render --size 64x48 --params "$WORK/ok.bin" -o "$WORK/cli.png"
same_pixels "$WORK/ok.png" "$WORK/cli.png" 0

# Cancelled after the same edits: the block comes back byte for byte, nothing rendered.
cp "$WORK/default.bin" "$WORK/cancel.bin"
open_dialog "$WORK/cancel.bin" "$WORK/cancel.png" "$WORK/cancel.log"
play_edits "$WIN"
xdotool windowfocus --sync "$WIN" key Escape
wait "$HOST" && { HOST=; fail "a cancelled dialog must not answer 0"; }
HOST=
expect_line "selector 3 result 1" "$WORK/cancel.log"
cmp "$WORK/cancel.bin" "$WORK/default.bin" || fail "cancel changed the block"
echo "${#EDITS[@]} edits stored, rendered and cancelled"
