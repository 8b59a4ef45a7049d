#!/usr/bin/env bash
# screenshots.sh [OUTPUT_DIR] — starts the shell under Xvfb in a fresh ready
# home and writes PNG pictures of the main window, its first-run message and
# every dialog (default output: ./shots), and every dialog again at scale
# factor 2 (OUTPUT_DIR/scale2).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$top/shots}" && cd "${1:-$top/shots}" && pwd)
"$top/scripts/ensure-packages.sh" test
"$top/scripts/build.sh" "$top/build"

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
home="$work/home"
"$top/scripts/make-home.sh" "$top/build" "$home"

. "$top/scripts/xvfb.sh"
start_xvfb
export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR"


# The shell as a new user starts it: the first-run message, then the window.
(cd "$home" && PATH="$home/WINDOWS:$home/PGP:$PATH" "$top/build/bin/vortalis") &
shell=$!
message=$(wait_for_window "The File VORTALIS.INI was NOT found")
sleep 0.5; shoot first-run-message
xdotool windowfocus --sync "$message" key Return
window=$(wait_for_window "VORTALIS for PGP Version 2.6ui")
sleep 1.5; shoot main-window
xdotool windowfocus --sync "$window" key alt+h
sleep 0.5; shoot help-menu
# "PGP Command Line Help": VORTALIS.BAT runs in a terminal window through VORTALIS.PIF.
xdotool key c
if terminal=$(wait_for_window "^PGP$"); then
  sleep 1.5; shoot pgp-help-from-menu
  close_window "$terminal"
fi
kill -TERM "$shell"; wait "$shell" || true

# Every dialog over the main window, the ready home's folders first on PATH
# as the shell has them, so the Directories dialog shows what a user sees; the
# file dialog opens in the ready home.
home_path="$home/WINDOWS:$home/PGP:$PATH"
(cd "$home" && PATH="$home_path" "$top/build/bin/vortalis-screens" "$out")

# PGP's own window: a windowed run of "PGP -h" in a terminal.
if [[ -x "$top/scripts/screenshot-terminal.sh" ]]; then
  "$top/scripts/screenshot-terminal.sh" "$out" || echo "no terminal picture" >&2
fi

# The dialogs at scale factor 2 on a screen twice as large: their sizes are in
# dialog units, so they are laid out as at scale 1, only larger.
mkdir -p "$out/scale2"
start_xvfb 2048x1536
(cd "$home" && PATH="$home_path" QT_SCALE_FACTOR=2 "$top/build/bin/vortalis-screens" "$out/scale2")
