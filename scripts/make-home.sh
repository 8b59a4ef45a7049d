#!/usr/bin/env bash
# make-home.sh BUILD_DIR HOME_DIR — installs the build (into BUILD_DIR/install)
# and lays out the ready home with the installed vortalis command, as a user's
# first start would. Idempotent: the user's files are never overwritten.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
prefix=$("$top/scripts/install.sh" "$1")
VORTALIS_HOME=$2 "$prefix/bin/vortalis" --make-home
