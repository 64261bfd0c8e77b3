#!/usr/bin/env bash
# The preset browser of the real plug-in, opened with the main dialog's preset button in
# filterhost --dialog and played with real X clicks: a factory preset taken with OK (and with a
# double click) is the block the host gets back and the sky it renders; Add stores it in a new
# user.sdx; Cancel in the browser, or in the main dialog afterwards, gives the block back byte
# for byte; scrolling and Delete remove exactly the framed preset of My presets.
source "$(dirname "$0")/e2e_lib.bash"

# A plug-in folder of its own, so user.sdx is made there and not in the build's folder.
plugin="$WORK/plug-ins"
mkdir -p "$plugin"
cp "$DIST_DIR/Aurelind.8bf" "$plugin/"
cp -r "$DIST_DIR/ZK" "$plugin/"
rm -f "$plugin/ZK/user.sdx"
browse() { wine "$DIST_DIR/tools/filterhost.exe" "$plugin/Aurelind.8bf" "$@"; }

double_click_at() { xdotool mousemove --window "$1" "$2" "$3" sleep 0.2 click --repeat 2 --delay 80 1 sleep 0.4; }
# Browser places: bank item k, cell c (four to a row), Add, Delete, row down, OK, Cancel.
bank_item() { echo 96 $((52 + 24 * $1)); }
cell() { echo $((215 + 56 * ($1 % 4))) $((47 + 56 * ($1 / 4))); }
add_button=(120 236)
delete_button=(120 268)
row_down=(428 228)
browser_ok=(312 348)
browser_cancel=(408 348)

# open_browser: from the main dialog's preset button; prints the main and browser window ids.
open_browser() {
  local main browser
  main=$(wait_window Aurelind) || return 1
  sleep 1.5  # the dialog builds its controls after the window shows
  click_at "$main" 60 356
  browser=$(wait_window "Aurelind presets") || return 1
  sleep 0.8
  echo "$main $browser"
}
# close_main KEY: after the browser has gone, answers the main dialog with the key.
close_main() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Aurelind presets$' >/dev/null 2>&1 || break
    sleep 0.1
  done
  sleep 0.5
  xdotool windowfocus --sync "$1"
  xdotool key "$2"
}

# play PLAYER EXPECTED: runs the dialog over a copy of the start block (WORK/PLAYER.bin, the
# render in WORK/PLAYER.png) while PLAYER clicks through it; EXPECTED is ok or cancel.
play() {
  cp "$WORK/start.bin" "$WORK/$1.bin"
  "$1" & local player=$!
  local answered=ok
  browse --size 64x48 --dialog --params "$WORK/$1.bin" -o "$WORK/$1.png" > "$WORK/$1.log" 2>&1 || answered=cancel
  wait "$player" || fail "$1: the browser was not played"
  [ "$answered" = "$2" ] || { cat "$WORK/$1.log" >&2; fail "$1: the dialog answered $answered"; }
}

"$CLI" params default -o "$WORK/start.bin"

# 1. Third preset of the second bank, added to My presets, OK in the browser, OK in the dialog.
take_and_add() {
  read -r main browser < <(open_browser) || return 1
  click_at "$browser" $(bank_item 1)
  click_at "$browser" $(cell 2)
  xdotool mousemove --window "$browser" $(cell 3) sleep 0.4
  import -window "$browser" "$WORK/browser-caption.png"
  click_at "$browser" "${add_button[@]}"
  import -window "$browser" "$WORK/browser-added.png"
  click_at "$browser" "${browser_ok[@]}"
  close_main "$main" Return
}
play take_and_add ok
"$CLI" render --size 64x48 --preset "$plugin/ZK/Bank2.sdx:2" -o "$WORK/preset.png"
same_pixels "$WORK/take_and_add.png" "$WORK/preset.png" 0
"$CLI" render --size 64x48 --params "$WORK/take_and_add.bin" -o "$WORK/returned.png"
same_pixels "$WORK/returned.png" "$WORK/preset.png" 0
[ "$(stat -c %s "$plugin/ZK/user.sdx")" = 8344 ] || fail "Add did not store one preset in a new user.sdx"
added=$("$CLI" bank list "$plugin/ZK/user.sdx")
taken=$("$CLI" bank list "$plugin/ZK/Bank2.sdx" | sed -n 3p)
[ "$added" = "0 ${taken#2 }" ] || fail "the added preset '$added' is not the one taken, '$taken'"

# 2. A double click on a cell takes the preset and closes the browser as OK.
double_click_take() {
  read -r main browser < <(open_browser) || return 1
  click_at "$browser" $(bank_item 2)
  double_click_at "$browser" $(cell 0)
  close_main "$main" Return
}
play double_click_take ok
"$CLI" render --size 64x48 --preset "$plugin/ZK/Bank3.sdx:0" -o "$WORK/preset3.png"
same_pixels "$WORK/double_click_take.png" "$WORK/preset3.png" 0

# 3. Presets clicked, then Cancel in the browser and OK in the dialog; then a preset taken with
#    OK in the browser and the dialog cancelled: both give the block back byte for byte.
cancel_browser() {
  read -r main browser < <(open_browser) || return 1
  click_at "$browser" $(bank_item 3)
  click_at "$browser" $(cell 1)
  click_at "$browser" $(bank_item 5)
  click_at "$browser" $(cell 0)
  click_at "$browser" "${browser_cancel[@]}"
  close_main "$main" Return
}
cancel_main() {
  read -r main browser < <(open_browser) || return 1
  click_at "$browser" $(cell 4)
  click_at "$browser" "${browser_ok[@]}"
  close_main "$main" Escape
}
play cancel_browser ok
play cancel_main cancel
for player in cancel_browser cancel_main; do
  cmp -n 534 "$WORK/$player.bin" "$WORK/start.bin" || fail "$player changed the block"
done
[ "$(stat -c %s "$plugin/ZK/user.sdx")" = 8344 ] || fail "user.sdx changed without Add or Delete"

# 4. My presets holding sixteen: a row down, the third cell framed and deleted. The bank loses
#    exactly that preset, whatever the dialogs answer afterwards.
cp "$plugin/ZK/Bank1.sdx" "$plugin/ZK/user.sdx"
"$CLI" bank list "$plugin/ZK/user.sdx" | sed -e '7d' -e 's/^[0-9]* //' > "$WORK/expected.txt"
delete_one() {
  read -r main browser < <(open_browser) || return 1
  click_at "$browser" $(bank_item 5)
  click_at "$browser" "${row_down[@]}"
  click_at "$browser" $(cell 2)
  import -window "$browser" "$WORK/browser-selected.png"
  click_at "$browser" "${delete_button[@]}"
  click_at "$browser" "${browser_cancel[@]}"
  close_main "$main" Escape
}
play delete_one cancel
"$CLI" bank list "$plugin/ZK/user.sdx" | sed 's/^[0-9]* //' > "$WORK/left.txt"
diff "$WORK/expected.txt" "$WORK/left.txt" || fail "Delete did not remove exactly the framed preset 6"
cmp -n 534 "$WORK/delete_one.bin" "$WORK/start.bin" || fail "cancelled dialogs changed the block"

[ -n "${AURELIND_KEEP_SHOTS:-}" ] && cp "$WORK"/browser-*.png "$AURELIND_KEEP_SHOTS/"
echo "preset browser played"
