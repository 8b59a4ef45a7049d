#!/usr/bin/env bash
# Sets everything up and starts the shell in its ready home.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/ensure-packages.sh" run
"$top/scripts/build.sh" "$top/build"
home=${VORTALIS_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/vortalis}
"$top/scripts/make-home.sh" "$top/build" "$home"
cd "$home"
export PATH="$home/WINDOWS:$home/PGP:$PATH"
exec "$top/build/bin/vortalis"
