#!/usr/bin/env bash
# build-fuzz.sh BUILD_DIR — builds the libFuzzer targets with clang under
# ASan and UBSan (no Qt, no unit tests) into BUILD_DIR/fuzz.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" "$1" -DCMAKE_CXX_COMPILER=clang++-14 -DVORTALIS_FUZZ=ON -DVORTALIS_GUI=OFF \
  -DVORTALIS_TESTS=OFF
