#!/usr/bin/env bash
# fuzz.sh [SECONDS] — runs every libFuzzer target for SECONDS (default 300)
# under ASan and UBSan, one after the other. Each keeps its corpus outside the
# tree, in ${VORTALIS_FUZZ_CORPUS:-${XDG_CACHE_HOME:-$HOME/.cache}/vortalis-fuzz}/NAME,
# so later runs go on where earlier ones stopped; the seeds in fuzz/seeds/NAME
# are read, never written. A failing input lands in that folder's artifacts/.
# VORTALIS_FUZZ_BUILD names another build folder (default build-fuzz).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
build=${VORTALIS_FUZZ_BUILD:-$top/build-fuzz}
corpora=${VORTALIS_FUZZ_CORPUS:-${XDG_CACHE_HOME:-$HOME/.cache}/vortalis-fuzz}
"$top/scripts/ensure-packages.sh" test
"$top/scripts/build-fuzz.sh" "$build"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for target in "$build"/fuzz/fuzz-*; do
  [[ -x "$target" ]] || continue
  name=${target##*/fuzz-}
  corpus=$corpora/$name
  mkdir -p "$corpus" "$corpora/artifacts"
  inputs=("$corpus")
  [[ -d "$top/fuzz/seeds/$name" ]] && inputs+=("$top/fuzz/seeds/$name")
  log=$corpora/$name.log
  echo "== $name: ${seconds}s, corpus $corpus"
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$corpora/artifacts/$name-" "${inputs[@]}" >"$log" 2>&1; then
    outcome=ok
  else
    outcome=FAILED
    failed+=("$name")
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  units=$(ls "$corpus" | wc -l)
  echo "   $outcome: $runs executions, corpus of $units inputs (log $log)"
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "failed: ${failed[*]} (inputs in $corpora/artifacts)" >&2
  exit 1
fi
