#!/usr/bin/env bash
# Runs every benchmark program with interleaved repetitions and prints the
# table of each case against its floors (bench/table.sh; see README.md).
#
# Usage: bench/run.sh OUTDIR [REPETITIONS [PROGRAM...]]
# (PROGRAM: e.g. tree_bench; without, every program.)
# Runs every program in $TAVIR_BUILD_DIR/bench (default build-release/bench,
# a Release build; `--target benchmarks` builds them); writes
# OUTDIR/<program>.json, OUTDIR/<program>.log and OUTDIR/table.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${TAVIR_BUILD_DIR:-$root/build-release}/bench
out=$1
reps=${2:-9}
shift $(($# < 2 ? $# : 2))
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for exe in "$bin"/*_bench; do programs+=("$(basename "$exe")"); done
fi
mkdir -p "$out"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} LC_ALL=C LANG=C
for p in "${programs[@]}"; do
  "$bin/$p" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
    --benchmark_out="$out/$p.json" --benchmark_out_format=json >"$out/$p.log" 2>&1
done
"$root/bench/table.sh" "$out"
