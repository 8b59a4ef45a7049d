#!/usr/bin/env bash
# Benchmark of the line's explanation in the confirmation dialog, with real
# widgets on the offscreen platform, in one run:
#  1. the explanation of the longest line (254 characters) rebuilt, as at every
#     keystroke (goal: median under 1 ms), and a keystroke in the field with
#     the explanation and without;
#  2. the dialog's opening with the explanation against without it, taken in
#     turns (goal: median ratio at most 1.2).
# Usage: bench/explain.sh [BUILD_DIR]   (default: build-bench beside the source)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$source_dir/build-bench}
count=${COUNT:-200}

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" -j"${VORTALIS_JOBS:-$(nproc)}" --target vortalis_pipeline_tool >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" \
    "$build_dir/bin/vortalis_pipeline_tool" bench-explain "$count" "$work" 2>/dev/null > "$work/times"

median() {  # median NAME: of the times printed under NAME
    awk -v name="$1" '$1 == name { print $2 }' "$work/times" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

explain=$(median explain)
plain=$(median open-plain)
explained=$(median open-explained)
echo "explanation of the longest line: median $explain us over $count runs (goal < 1000 us)"
echo "keystroke in the field: median $(median keystroke-explained) us with the explanation, $(median keystroke-plain) us without"
ratio=$(awk -v a="$explained" -v b="$plain" 'BEGIN { printf "%.3f", a / b }')
echo "dialog opening: median $explained us with the explanation, $plain us without: ratio $ratio (goal <= 1.2)"
awk -v e="$explain" -v r="$ratio" 'BEGIN { exit !(e < 1000 && r <= 1.2) }' \
    && echo "both goals met" || { echo "a goal was missed"; exit 1; }
