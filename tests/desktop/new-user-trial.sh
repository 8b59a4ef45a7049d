#!/usr/bin/env bash
# new-user-trial.sh BUILD_DIR — tries Run Notepad and the User's Guide Vol. 1
# in a fresh ready home, as a new user would, under Xvfb, with whatever editor
# the machine has: a GUI one, else Debian's editor in a terminal window. Not
# part of CTest: CI checks the helpers with stand-in programs (test_desktop,
# test_app_document_launch).
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "new-user-trial: $tool is not installed" >&2; exit 2; }
done

work=$(mktemp -d)
home=$work/home
"$top/scripts/make-home.sh" "$build" "$home"
printf "PGP User's Guide, Volume I\r\nA fixture page until the guide is written.\r\n" >"$home/PGP/pgpdoc1.doc"

display=:$((300 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
shell=
# shellcheck disable=SC2317  # run by the trap
cleanup() {
  [[ -n "$shell" ]] && kill "$shell" 2>/dev/null
  kill "$xvfb" 2>/dev/null  # the editors started by the shell lose their display with it
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

wait_for() {  # window name
  for _ in $(seq 100); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
windows() { xdotool search --onlyvisible --name . 2>/dev/null | sort; }

(cd "$home" && env -u VORTALIS_EDITOR PATH="$home/WINDOWS:$home/PGP:$PATH" "$build/bin/vortalis") \
  >"$work/shell.log" 2>&1 &
shell=$!
message=$(wait_for "The File VORTALIS.INI was NOT found") && xdotool windowfocus --sync "$message" key Return
main=$(wait_for "VORTALIS for PGP Version 2.6ui") || { echo "FAIL: no main window"; exit 1; }
sleep 1

failed=0
before=$(windows)
xdotool windowfocus --sync "$main" key alt+e && sleep 0.3 && xdotool key n
sleep 3
opened=$(comm -13 <(echo "$before") <(windows) | head -n 1)
if [[ -n "$opened" ]]; then
  echo "ok: Run Notepad opened \"$(xdotool getwindowname "$opened")\""
else
  echo "FAIL: Run Notepad opened no window"; failed=1
fi

# The guide opens with the desktop's program for text (vim in a terminal on a
# bare Debian), else in notepad's editor: either way a new window.
before=$(windows)
xdotool windowfocus --sync "$main" key alt+h && sleep 0.3 && xdotool key 1
sleep 3
opened=$(comm -13 <(echo "$before") <(windows) | head -n 1)
if [[ -n "$opened" ]]; then
  echo "ok: PGP User's Guide Vol. 1 opened \"$(xdotool getwindowname "$opened")\""
else
  echo "FAIL: the guide opened no window; the windows are:"; failed=1
  for id in $(windows); do echo "  $(xdotool getwindowname "$id")"; done
  cat "$work/shell.log"
fi
exit "$failed"
