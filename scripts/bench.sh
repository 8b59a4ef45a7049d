#!/usr/bin/env bash
# bench.sh [RUNS] — the shell's start-up against a minimal Qt program of the
# same window, side by side under Xvfb: time to the first frame on the
# screen, resident memory once idle, and the slide of the text strip; the User
# ID dialog opened with 100 records against none. Then the benchmarks of the
# batch runner and of the project's pgp, where present.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-15}
"$top/scripts/ensure-packages.sh" bench
"$top/scripts/build.sh" "$top/build"

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
. "$top/scripts/xvfb.sh"
start_xvfb
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run" VORTALIS_UNATTENDED=1
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/home"

# A prepared program directory, so the shell shows no first-run message.
(cd "$work/home" && timeout 3 "$top/build/bin/vortalis" 2>/dev/null) || true
echo "== start-up: shell against a minimal Qt program =="
"$top/build/bin/vortalis-bench-startup" "$runs" "$work/home" "$top/build/bin/vortalis" \
  "$top/build/bin/vortalis-bench-minimal"

echo "== the User ID dialog: 100 records against none =="
# An opening takes a few milliseconds: many of them keep a busy machine's
# stray delays out of the medians.
"$top/build/bin/vortalis-bench-userid" "$((runs * 10))"

for more in "$top/bench/pipeline.sh" "$top/bench/explain.sh" "$top/bench/pgp.sh"; do
  if [[ -x "$more" ]]; then
    echo "== $(basename "$more") =="
    "$more"
  fi
done
