#!/usr/bin/env bash
# Builds the whole tree and starts the application. Until the application
# target exists, it builds the libraries, tests and benchmarks and lists them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ventomap-ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"

if [[ -x build/Ventomap/Ventomap ]]; then
  exec build/Ventomap/Ventomap "$@"
fi

echo
echo "The application window is not built yet. Built so far:"
find build -maxdepth 3 \( -name '*.a' -o -name '*.so' -o \( -type f -perm -u+x -name '*_tests' \) -o \( -type f -perm -u+x -path 'build/bench/*' \) \) \
  -not -path '*/CMakeFiles/*' | sort | sed 's/^/  /'
