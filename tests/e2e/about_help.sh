#!/usr/bin/env bash
# The dialog's about and help buttons, clicked for real in filterhost --dialog: about opens the
# about box, a click closes it and the dialog carries on; help starts the program associated with
# .htm pages on the help page, its path whole in quotes although the plug-in sits in a folder
# with spaces; with no program associated help does nothing at all, and no message box shows.
source "$(dirname "$0")/e2e_lib.bash"
block() { python3 "$SOURCE_DIR/tests/e2e/block.py" "$@"; }

# The plug-in where hosts keep them, spaces and all.
plugins="$WORK/Program Files/Host/Plug-ins"
mkdir -p "$plugins"
cp -r "$DIST_DIR/Aurelind.8bf" "$DIST_DIR/ZK" "$plugins/"

# A stand-in browser, also in a folder with a space, that writes down the arguments it gets.
mkdir -p "$WORK/Fake Browser"
args_file=$(winepath -w "$WORK/args.txt")
printf '@echo %%*> "%s"\r\n' "$args_file" >"$WORK/Fake Browser/open.bat"
classes='HKCR'
associate() {
  wine reg add "$classes\\.htm" /ve /d AurelindTestPage /f >/dev/null 2>&1
  wine reg add "$classes\\AurelindTestPage\\shell\\open\\command" /ve /f \
    /d "\"$(winepath -w "$WORK/Fake Browser/open.bat")\" \"%1\"" >/dev/null 2>&1
}
dissociate() {
  wine reg delete "$classes\\.htm" /f >/dev/null 2>&1 || true
  wine reg delete "$classes\\AurelindTestPage" /f >/dev/null 2>&1 || true
}
HOST=
trap '[ -z "$HOST" ] || kill "$HOST" 2>/dev/null; dissociate; rm -rf "$WORK"; stop_display' EXIT

"$CLI" params default -o "$WORK/default.bin"
cp "$WORK/default.bin" "$WORK/ok.bin"
wine "$DIST_DIR/tools/filterhost.exe" "$plugins/Aurelind.8bf" --size 64x48 --dialog --params "$WORK/ok.bin" \
  -o "$WORK/ok.png" >"$WORK/ok.log" 2>&1 &
HOST=$!
win=$(wait_window Aurelind) || fail "no dialog"
sleep 1.5

# About: the box of dialog 200 opens over the dialog; it holds the mouse, so a click beside it,
# here on a corner of the dialog, closes it. (X sends a click off every Wine window to no Wine
# window at all, so the corner stands for "anywhere".)
click_at "$win" 132 356
wait_window "About Aurelind" >/dev/null || fail "the about button opened no about box"
sleep 0.5
click_at "$win" 8 376
for _ in $(seq 50); do xdotool search --onlyvisible --name '^About Aurelind$' >/dev/null || break; sleep 0.1; done
xdotool search --onlyvisible --name '^About Aurelind$' >/dev/null && fail "a click did not close the about box"

# Help with a program for .htm pages: one argument, the page's whole path, quoted.
associate
click_at "$win" 228 356
for _ in $(seq 100); do [ -s "$WORK/args.txt" ] && break; sleep 0.1; done
[ -s "$WORK/args.txt" ] || fail "help started no program"
page=$(winepath -w "$plugins/ZK/Lumbrane.htm")
got=$(tr -d '\r\n' <"$WORK/args.txt" | sed 's/ *$//')
echo "help program got: $got"; [ "${got,,}" = "\"${page,,}\"" ] || fail "the help program got $got, not \"$page\""

# Help without one: nothing opens, no message box either.
dissociate
rm -f "$WORK/args.txt"
before=$(xdotool search --onlyvisible --name '.' | sort)
click_at "$win" 228 356
sleep 1.5
[ ! -e "$WORK/args.txt" ] || fail "help started a program that is no longer associated"
[ "$(xdotool search --onlyvisible --name '.' | sort)" = "$before" ] || fail "help without a program opened a window"

# The dialog carries on: an edit after both reaches the host.
pad_drag "$win" 441 193 12,0
xdotool windowfocus --sync "$win" key Return
wait "$HOST" || { HOST=; cat "$WORK/ok.log" >&2; fail "the dialog failed after about and help"; }
HOST=
block check "$WORK/ok.bin" sunAura=12 || fail "the edit after about and help was lost"
echo "about box and help page answered"
