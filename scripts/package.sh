#!/usr/bin/env bash
# package.sh [BUILD_DIR] — builds the Debian package from the same install
# as cmake --install (default BUILD_DIR: build-package, a Release build),
# checked by lintian. Prints the package file's path.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-package}
"$top/scripts/ensure-packages.sh" package
"$top/scripts/build.sh" "$build" --target vortalis_programs -DCMAKE_BUILD_TYPE=Release -DVORTALIS_TESTS=OFF >&2
(cd "$build" && cpack -G DEB >&2)
deb=$(ls -t "$build"/vortalis_*.deb | head -n 1)
# Debian's own checks of the package, errors and warnings alike.
lintian --fail-on error,warning "$deb" >&2
echo "$deb"
