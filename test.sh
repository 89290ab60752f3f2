#!/usr/bin/env bash
# Builds Corvane with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test headless. Exits non-zero on any failure or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure_packages.sh

build=build/test
# CMAKE_BUILD_PARALLEL_LEVEL limits the jobs; every core by default.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON -DCORVANE_BUILD_TESTS=ON -DCORVANE_SHARED_CORE=ON >/dev/null
cmake --build "$build" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"

if [ -x fuzz/run_briefly.sh ]; then
  fuzz/run_briefly.sh
fi
