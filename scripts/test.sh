#!/usr/bin/env bash
# Sets everything up and runs every test: the normal build and an
# AddressSanitizer + UndefinedBehaviorSanitizer build, each through ctest, then
# a few seconds of every fuzz target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/ensure-packages.sh" test
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8
jobs=${VORTALIS_JOBS:-$(nproc)}

"$top/scripts/build.sh" "$top/build"
ctest --test-dir "$top/build" --output-on-failure -j"$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$top/scripts/build.sh" "$top/build-asan" -DVORTALIS_SANITIZE=ON
ctest --test-dir "$top/build-asan" --output-on-failure -j"$jobs"

# Every parser of outside input, fuzzed briefly (fuzz.sh runs them longer).
"$top/scripts/build-fuzz.sh" "$top/build-fuzz"
ctest --test-dir "$top/build-fuzz" --output-on-failure -j"$jobs"
