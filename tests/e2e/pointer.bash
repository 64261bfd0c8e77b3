# Real X input on a Wine window and what it shows, for scripts that drive the plug-in's dialogs.
# Without a window manager a Wine window's X geometry is its client area, so every x, y here is
# a point of the dialog as its data file lays it out.

# wait_window TITLE: prints the id of the visible window of that title once it shows (up to 60 s).
wait_window() {
  local id=""
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window '$1' appeared" >&2
  return 1
}

# click_at WIN X Y
click_at() {
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click 1 sleep 0.3
}

# pad_drag WIN X Y DX,DY...: presses at (x, y) and moves the pointer by each step in turn. A pad
# puts the pointer back on the press point after each report, so every step is measured from
# there and the pad reports exactly these steps. Each event follows the last within 100 ms: when
# the cursor has stood still longer, Wine asks X itself where it is, and the pad can see a step
# there before the step's motion event arrives, which then counts it a second time.
pad_drag() {
  local win=$1 x=$2 y=$3 step
  shift 3
  xdotool mousemove --window "$win" "$x" "$y" sleep 0.1 mousedown 1 sleep 0.04
  for step in "$@"; do
    xdotool mousemove --window "$win" $((x + ${step%,*})) $((y + ${step#*,})) sleep 0.06
  done
  xdotool mouseup 1 sleep 0.3
}

# hold_at WIN X Y X2 Y2: presses at (x, y) and moves to (x2, y2) in four steps, keeping the button
# down (a slider's thumb or a swatch's palette follows the pointer); release_button lets go.
hold_at() {
  local win=$1 x=$2 y=$3 k
  xdotool mousemove --window "$win" "$x" "$y" sleep 0.1 mousedown 1 sleep 0.2
  for k in 1 2 3 4; do
    xdotool mousemove --window "$win" $((x + ($4 - x) * k / 4)) $((y + ($5 - y) * k / 4)) sleep 0.1
  done
  sleep 0.2
}
release_button() { xdotool mouseup 1 sleep 0.3; }

# image_pixel FILE X Y: the colour of a picture there as rrggbb.
image_pixel() {
  /usr/bin/convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' |
    tr 'A-F' 'a-f'
}

# pixel_at WIN X Y: the colour the window shows there as rrggbb.
pixel_at() { image_pixel "x:$1" "$2" "$3"; }
