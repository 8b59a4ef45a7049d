#!/usr/bin/env bash
# build.sh BUILD_DIR [--target TARGET]... [cmake options...] — configures the
# project and builds the targets named (default: all). VORTALIS_WERROR=ON
# turns compiler warnings into errors, as CI does.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1; shift
options=() targets=()
while (($#)); do
  case $1 in
    --target) targets+=(--target "$2"); shift 2 ;;
    *) options+=("$1"); shift ;;
  esac
done
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTALIS_WERROR="${VORTALIS_WERROR:-OFF}" \
  "${options[@]}" >/dev/null
cmake --build "$build" -j"${VORTALIS_JOBS:-$(nproc)}" "${targets[@]}"
