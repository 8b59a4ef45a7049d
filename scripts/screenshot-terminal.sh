#!/usr/bin/env bash
# screenshot-terminal.sh [OUTPUT_DIR] — a windowed run of "PGP -h" under Xvfb:
# the confirmation dialog (confirm-dialog.png), then the terminal window that
# VORTALIS.PIF opens, showing the marker lines and PGP's output
# (pgp-terminal.png). Uses $DISPLAY when one is set, else its own Xvfb.
# BUILD_DIR (default: build beside the source) is built for what it needs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$top/shots}" && cd "${1:-$top/shots}" && pwd)
build=${BUILD_DIR:-$top/build}
[[ -f "$build/build.ninja" || -f "$build/Makefile" ]] || cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target vortalis-batch vortalis_fake_pgp vortalis_pipeline_tool >/dev/null

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
. "$top/scripts/xvfb.sh"
[[ -n "${DISPLAY:-}" ]] || start_xvfb
export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb VORTALIS_BIN_DIR="$build/bin"
unset VORTALIS_TERMINAL
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A small home: VORTALIS.PIF in the program directory, pgp in the PGP directory.
mkdir -p "$work/home/PGP"
cp "$top/resources/home/VORTALIS.PIF" "$work/home/VORTALIS.PIF"
if [[ -x "$build/bin/pgp" ]]; then
  ln -s "$build/bin/pgp" "$work/home/PGP/pgp"
else
  cp "$build/tests/fake-pgp/pgp" "$work/home/PGP/pgp"
fi


"$build/bin/vortalis_pipeline_tool" confirm-run "$work/home/PGP" "$work/home" "PGP -h" &
dialog=$(wait_for_window "Edit And/Or Execute This PGP Command Line String?")
sleep 0.5; shoot confirm-dialog
xdotool windowfocus --sync "$dialog" key Return
terminal=$(wait_for_window "^PGP$")
for _ in $(seq 50); do [[ -s "$work/home/PGP/VORTALIS.BAT" ]] && break; sleep 0.1; done
sleep 1.5; shoot pgp-terminal
# The batch file waits at "pause": one key closes the window.
close_window "$terminal"
