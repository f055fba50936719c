#!/usr/bin/env bash
# Builds the application and the benchmarks with gcc; then builds the whole
# tree with clang, AddressSanitizer and UndefinedBehaviorSanitizer, runs
# every test and runs every fuzz target over its seeds, over
# fuzz/regressions/ and for a few seconds of fresh fuzzing (one clang build
# serves both). With --no-sanitize the gcc pass builds and runs the tests.
# Options: --no-sanitize skips the second pass, --sanitize-only runs only
# it. FUZZ_SECONDS sets the fuzzing time per target (default 5).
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
  if ((sanitize)); then
    # The sanitizers' pass builds and runs every test, so this pass only
    # proves that what ships compiles with gcc, as the run command builds
    # it on a fresh machine. Nothing of it runs here: without optimisation
    # and debug information it takes two fifths less time, in a folder of
    # its own, so the developer's build/ keeps its settings. The
    # benchmarks are left to the developers' builds, which compile them
    # with every change: here they were two fifths of this pass, which a
    # two-core machine could not afford within the time CI has.
    cmake -S . -B build-gcc -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_C_FLAGS_DEBUG="-O0 -g0" -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g0" \
      -DVENTOMAP_BUILD_TESTS=OFF -DVENTOMAP_BUILD_BENCH=OFF
    cmake --build build-gcc -j "$jobs"
  else
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVENTOMAP_BUILD_TESTS=ON
    cmake --build build -j "$jobs"
    ctest --test-dir build --output-on-failure -j "$jobs"
  fi
fi

if ((sanitize)); then
  # -O1 keeps the sanitizers' reports exact and the fuzzers quick; line
  # tables (-g1) are all a report needs, and compile faster than full
  # debug information. They are stored compressed (-gz): the sanitized
  # programs and fuzz targets fill several gigabytes, and a machine whose
  # disk ran out stopped this pass half-way.
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG="-g1 -gz -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g1 -gz -O1" \
    -DVENTOMAP_FUZZ=ON -DVENTOMAP_FUZZ_SECONDS="${FUZZ_SECONDS:-5}" -DVENTOMAP_BUILD_BENCH=OFF
  cmake --build build-clang -j "$jobs"
  # One test program at a time per core: on two cores, four sanitized
  # programs at once starved the window tests' program of time (measured:
  # no faster, and waits ran out).
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-clang --output-on-failure -j "$jobs"
fi
