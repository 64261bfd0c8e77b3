# Shared by the end-to-end scripts: paths, the real plug-in in filterhost under Wine, the
# native CLI, and small checks that stop the script with a message.
set -euo pipefail
: "${DIST_DIR:?}" "${NATIVE_BUILD_DIR:?}" "${SOURCE_DIR:?}"
source "$SOURCE_DIR/scripts/wine-env.sh"
source "$SOURCE_DIR/tests/e2e/pointer.bash"
prepare_wine

CLI="$NATIVE_BUILD_DIR/tools/cli/aurelind"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/aurelind-e2e.XXXXXX")
trap 'rm -rf "$WORK"; stop_display' EXIT

filterhost() { wine "$DIST_DIR/tools/filterhost.exe" "$DIST_DIR/Aurelind.8bf" "$@"; }

# ImageMagick itself, whatever else on PATH answers to the name.
convert() { /usr/bin/convert "$@"; }

fail() { echo "FAIL: $*" >&2; exit 1; }

# expect_line TEXT FILE: the file has exactly this line.
expect_line() { grep -qxF -- "$1" "$2" || { cat "$2" >&2; fail "missing line '$1'"; }; }

# same_pixels A B [TOLERANCE]
same_pixels() { "$CLI" compare "$1" "$2" --tolerance "${3:-0}" || fail "$1 and $2 differ"; }

# answer_dialog TITLE KEY...: waits for the plug-in's dialog window of that title, focuses it and
# types the keys with real X input (run it in the background before the host opens the dialog).
answer_dialog() {
  local id
  id=$(wait_window "$1") || return 1
  shift
  sleep 1.5  # the dialog builds its controls after the window shows
  xdotool windowfocus --sync "$id"
  xdotool key --delay 150 "$@"
}
