#!/usr/bin/env bash
# Runs one fuzz target over its seeds and kept regressions, then fuzzes it
# for a few seconds from a fixed seed, so a failure in CI can be replayed.
# A crash fails the test; its input is left in the
# corpus folder's crash-* file for regressions/<target>/.
# Usage: run-target.sh TARGET SEEDS REGRESSIONS CORPUS SECONDS
set -euo pipefail
target=$1 seeds=$2 regressions=$3 corpus=$4 seconds=$5
mkdir -p "$corpus"
inputs=("$corpus" "$seeds")
if [[ -d $regressions ]]; then
  inputs+=("$regressions")
fi
cd "$corpus"
exec "$target" -seed=1 -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$corpus/" "${inputs[@]}"
