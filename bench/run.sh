#!/usr/bin/env bash
# Builds the benchmark program in Release (build/bench) and runs it; arguments
# go to the program (section names, or --list).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/ensure_packages.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=ON >/dev/null
# CMAKE_BUILD_PARALLEL_LEVEL limits the jobs; every core by default.
cmake --build build/bench -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}" --target corvane_bench
exec build/bench/bin/corvane_bench "$@"
