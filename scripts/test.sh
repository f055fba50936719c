#!/usr/bin/env bash
# Builds everything and runs every test; then rebuilds the framework, the
# kernels and the drawing library with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs their tests again. Options:
# --no-sanitize skips the second pass, --sanitize-only runs only it.
set -euo pipefail
cd "$(dirname "$0")/.."

normal=1
sanitize=1
for arg in "$@"; do
  case "$arg" in
    --no-sanitize) sanitize=0 ;;
    --sanitize-only) normal=0 ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

bash scripts/install-deps.sh
jobs=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ventomap-ccache}"

if ((normal)); then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j "$jobs"
  ctest --test-dir build --output-on-failure -j "$jobs"
fi

if ((sanitize)); then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVENTOMAP_SANITIZE=ON -DVENTOMAP_BUILD_BENCH=OFF
  cmake --build build-sanitize -j "$jobs" --target platform_tests Tavimor_tests Corvanta_tests drawing_tests DocumentSerialize_tests
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L 'platform_tests|Tavimor_tests|Corvanta_tests|drawing_tests|DocumentSerialize_tests'
fi
