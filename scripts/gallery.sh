#!/usr/bin/env bash
# Redraws the README's gallery from the real plug-in: filterhost opens its dialog under Wine on a
# true-colour display and on a 256-colour one, real X input picks the pages and drags, and
# ImageMagick takes each window as it shows, the preset browser's too. Keeps small PNG files in
# docs/gallery. Run after a build
# (scripts/build.sh); look at every picture before committing.
set -euo pipefail
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${AURELIND_BUILD_DIR:-$repo_root/build}
dist_dir=${AURELIND_DIST_DIR:-$repo_root/dist}
artifacts=$build_dir/win32/artifacts
out=$repo_root/docs/gallery
mkdir -p "$out" "$artifacts"
source "$repo_root/tests/e2e/pointer.bash"

# shoot NAME WIN: what the window shows, in its own colours (on a 256-colour display it keeps a
# colour map of its own), into the artifacts.
shoot() { import -window "$2" "$artifacts/gallery-$1.png"; }

# shoot_screen NAME WIN: the screen where the window is, so a tooltip over it (a window of its
# own) is in the picture; true colour only.
shoot_screen() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$2")"
  import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$artifacts/gallery-$1.png"
}

# Opens the plug-in's dialog over the default sky; sets WIN and HOST. MODULE: another copy of it.
open_dialog() {
  "$build_dir/native/tools/cli/aurelind" params default -o "$artifacts/gallery.bin"
  wine "$dist_dir/tools/filterhost.exe" "${MODULE:-$dist_dir/Aurelind.8bf}" --size 64x48 --dialog \
    --params "$artifacts/gallery.bin" -o "$artifacts/gallery-render.png" >/dev/null 2>&1 &
  HOST=$!
  WIN=$(wait_window Aurelind)
  sleep 3  # the controls, then the preview, which renders a row per idle step
}

close_dialog() {
  xdotool windowfocus --sync "$WIN" key Escape
  wait "$HOST" || true
}

# tab NAME X: the page of that tab, with the pointer off every control (no help text).
tab() {
  click_at "$WIN" "$2" 28
  xdotool mousemove --window "$WIN" 8 8 sleep 0.4
  [ -z "$1" ] || shoot "$1" "$WIN"
}

true_colour() {
  open_dialog
  tab sun-moon 244
  tab sky 332
  tab haze-fog 420
  tab clouds-1 508
  tab "" 244
  # The help line and a tooltip for the sun's dome.
  click_at "$WIN" 320 356
  xdotool mousemove --window "$WIN" 250 110 sleep 0.2 mousemove --window "$WIN" 254 118 sleep 0.8
  shoot_screen help-and-tooltip "$WIN"
  click_at "$WIN" 320 356
  # Dragging the sun: its time shows under the preview while the button is held.
  xdotool mousemove --window "$WIN" 254 118 sleep 0.2 mousedown 1 sleep 0.2
  xdotool mousemove --window "$WIN" 264 112 sleep 0.5
  shoot dragging "$WIN"
  release_button
  # The palette of the sky colour's swatch while the button is held; let go off it.
  tab "" 332
  hold_at "$WIN" 328 88 424 126
  shoot palette "$WIN"
  xdotool mousemove --window "$WIN" 8 8 sleep 0.2
  release_button
  tab "" 244
  click_at "$WIN" 160 252
  xdotool mousemove --window "$WIN" 8 8 sleep 2
  shoot panorama "$WIN"
  # The about box, closed again with a click.
  click_at "$WIN" 132 356
  local about
  about=$(wait_window "About Aurelind")
  sleep 0.5
  shoot about "$about"
  click_at "$about" 20 20
  sleep 2
  close_dialog
  browser_shots
}

# The preset browser from the preset button, over a copy of the plug-in folder so that Add makes
# its user.sdx there: a sunset pointed at (its name under the cells), then added to My presets.
browser_shots() {
  local plugin browser
  plugin=$(mktemp -d)
  cp "$dist_dir/Aurelind.8bf" "$plugin/"
  cp -r "$dist_dir/ZK" "$plugin/"
  rm -f "$plugin/ZK/user.sdx"
  MODULE=$plugin/Aurelind.8bf open_dialog
  click_at "$WIN" 60 356
  browser=$(wait_window "Aurelind presets")
  sleep 0.8
  click_at "$browser" 96 76
  click_at "$browser" 327 47
  xdotool mousemove --window "$browser" 384 48 sleep 0.6
  shoot browser-caption "$browser"
  click_at "$browser" 120 236
  xdotool mousemove --window "$browser" 8 8 sleep 0.4
  shoot browser-user "$browser"
  click_at "$browser" 408 348
  sleep 1
  close_dialog
  rm -rf "$plugin"
}

palette_display() {
  open_dialog
  tab clouds-1-8bit 508
  close_dialog
}

for depth in 24 8; do
  (
    export AURELIND_DISPLAY_DEPTH=$depth
    [ "$depth" = 8 ] && export AURELIND_DISPLAY=${AURELIND_8BIT_DISPLAY:-:88}
    source "$repo_root/scripts/wine-env.sh"
    prepare_wine
    if [ "$depth" = 24 ]; then true_colour; else palette_display; fi
  )
done
for shot in sun-moon sky haze-fog clouds-1 help-and-tooltip dragging palette panorama browser-caption browser-user about \
    clouds-1-8bit; do
  convert "$artifacts/gallery-$shot.png" -strip -dither None -colors 256 "PNG8:$out/$shot.png"
done
ls -l "$out"
