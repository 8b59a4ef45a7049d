#!/usr/bin/env bash
# install.sh BUILD_DIR [PREFIX] — builds what the installation holds and
# installs it (default PREFIX: BUILD_DIR/install). Prints the prefix.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1
"$top/scripts/build.sh" "$build" --target vortalis_programs >&2
prefix=${2:-$(cd "$build" && pwd)/install}
cmake --install "$build" --prefix "$prefix" >/dev/null
echo "$prefix"
