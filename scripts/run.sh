#!/usr/bin/env bash
# Builds the whole tree and starts the application: a new map, or the map
# file given (`bash scripts/run.sh [map.wqzv]`). Without a display the
# application says so and ends with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ventomap-ccache}"
# A fresh checkout builds what ships and nothing else (no tests, no
# benchmarks); a developer's configured build/ keeps its settings.
if [[ -f build/CMakeCache.txt ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVENTOMAP_BUILD_TESTS=OFF -DVENTOMAP_BUILD_BENCH=OFF
fi
cmake --build build -j "$(nproc)"

exec build/Ventomap/Ventomap "$@"
