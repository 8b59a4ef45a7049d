# Sourced by the picture scripts: a private Xvfb, finding windows, pictures.
# The caller's EXIT trap should kill its background jobs.
start_xvfb() {  # [WIDTHxHEIGHT], default 1024x768
  local n size=${1:-1024x768}
  for n in $(seq 90 189); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
  done
  echo "could not start Xvfb" >&2
  return 1
}

# Prints the id of the first window with this title, waiting up to 10 s.
wait_for_window() {  # title
  for _ in $(seq 100); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n 1) && [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window named $1" >&2
  return 1
}
# Saves the whole screen as $out/NAME.png.
shoot() {  # name
  import -window root "$out/$1.png" && echo "wrote $out/$1.png"
}
# Closes a terminal window that waits at the batch file's "pause" with one key,
# and waits until it is gone, so that no later picture shows it.
close_window() {  # window id
  xdotool windowfocus --sync "$1" key space 2>/dev/null || true
  for _ in $(seq 50); do
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  xdotool windowkill "$1" 2>/dev/null || true
}
