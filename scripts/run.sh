#!/usr/bin/env bash
# Sets everything up and starts the shell in its ready home: installs the
# build into build/install and runs the installed vortalis command, which
# makes the home (VORTALIS_HOME, else ~/.local/share/vortalis) first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/desktop/has-display" ./scripts/run.sh
"$top/scripts/ensure-packages.sh" run
prefix=$("$top/scripts/install.sh" "$top/build")
exec "$prefix/bin/vortalis"
