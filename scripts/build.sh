#!/usr/bin/env bash
# build.sh BUILD_DIR [cmake options...] — configures and builds the project.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1; shift
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"${VORTALIS_JOBS:-$(nproc)}"
