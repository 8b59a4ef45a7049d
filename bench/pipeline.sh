#!/usr/bin/env bash
# Benchmarks of the PGP pipeline, built through the normal build:
#  1. the batch runner running VORTALIS.BAT against /bin/sh running the same
#     five lines as a shell script (goal: median ratio <= 1.0);
#  2. the time from the confirmation's OK to the start request, with real
#     widgets on the offscreen platform (goal: median under 2 ms).
# Usage: bench/pipeline.sh [BUILD_DIR]   (default: build-bench beside the source)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$source_dir/build-bench}
rounds=${ROUNDS:-15}
runs=${RUNS:-20}

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target vortalis-batch vortalis_fake_pgp vortalis_pipeline_tool >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/PGP"
cp "$build_dir/tests/fake-pgp/pgp" "$work/PGP/pgp"
printf '@echo off\r\necho * * *\r\nPGP -h\r\necho * * *\r\npause\r\n' > "$work/PGP/VORTALIS.BAT"
cat > "$work/PGP/vortalis.sh" <<'SCRIPT'
echo '* * *'
./pgp -h
echo '* * *'
printf 'Press any key to continue . . .'
read -r key || true
echo
SCRIPT
runner="$build_dir/bin/vortalis-batch"
cd "$work/PGP"

# The same output, or the comparison means nothing.
if ! diff <("$runner" VORTALIS.BAT </dev/null) <(/bin/sh vortalis.sh </dev/null) >/dev/null; then
    echo "the batch runner and the shell script print different things" >&2
    exit 1
fi

elapsed() {  # elapsed COMMAND...: microseconds for $runs runs
    local start end
    start=$EPOCHREALTIME
    for ((i = 0; i < runs; i++)); do "$@" </dev/null >/dev/null; done
    end=$EPOCHREALTIME
    echo $(( (${end/./} - ${start/./}) / runs ))
}

ratios=()
batch_times=()
shell_times=()
for ((r = 0; r < rounds; r++)); do
    b=$(elapsed "$runner" VORTALIS.BAT)
    s=$(elapsed /bin/sh vortalis.sh)
    batch_times+=("$b")
    shell_times+=("$s")
    ratios+=("$(awk -v b="$b" -v s="$s" 'BEGIN { printf "%.3f", b / s }')")
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ratio=$(median "${ratios[@]}")
echo "batch runner: median $(median "${batch_times[@]}") us a run; /bin/sh: median $(median "${shell_times[@]}") us a run"
echo "batch runner / sh: median ratio $ratio (goal <= 1.0) over $rounds rounds of $runs runs"

mapfile -t starts < <(QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" \
    "$build_dir/bin/vortalis_pipeline_tool" bench-confirm 200 "$work" 2>/dev/null)
start_median=$(median "${starts[@]}")
echo "confirmation OK to start request: median $start_median us over ${#starts[@]} runs (goal < 2000 us)"

awk -v r="$ratio" -v t="$start_median" 'BEGIN { exit !(r <= 1.0 && t < 2000) }' \
    && echo "both goals met" || { echo "a goal was missed"; exit 1; }
