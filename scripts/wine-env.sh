# Sourced by the scripts that run Windows programs: a 32-bit Wine prefix of the project's own
# and an Xvfb display, both created on first use.
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEARCH=win32
export WINEPREFIX=${WINEPREFIX:-$repo_root/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export DISPLAY=${AURELIND_DISPLAY:-:87}
display_depth=${AURELIND_DISPLAY_DEPTH:-24}  # 8 gives a 256-colour display

# Starts an Xvfb on DISPLAY unless a server answers there already. One it starts is stopped when
# the shell exits; a script that sets an EXIT trap of its own calls stop_display in it.
start_display() {
  if ! xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1280x1024x"$display_depth" -nolisten tcp >/dev/null 2>&1 &
    display_pid=$!
    trap stop_display EXIT
    for _ in $(seq 50); do
      xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && break
      sleep 0.1
    done
  fi
}

# Stops the Xvfb that start_display started in this shell, and no other; first lets the
# prefix's Wine processes, which hold the display, finish.
stop_display() {
  if [ -n "${display_pid:-}" ]; then
    timeout 20 wineserver -w 2>/dev/null || true
    kill "$display_pid" 2>/dev/null || true
    wait "$display_pid" 2>/dev/null || true
    display_pid=
  fi
}

prepare_wine() {
  start_display
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
  fi
}
