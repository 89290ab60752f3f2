#!/usr/bin/env bash
# Builds the benchmark program in Release (build/bench) and runs it; arguments
# go to the program (section names, or --list).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/ensure_packages.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc 2>/dev/null || echo 2)" --target corvane_bench
exec build/bench/bin/corvane_bench "$@"
