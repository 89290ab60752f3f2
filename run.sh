#!/usr/bin/env bash
# Builds Corvane (release) and starts it in its working folder.
set -euo pipefail
cd "$(dirname "$0")"
src=$(pwd)

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Corvane needs a display: no DISPLAY or WAYLAND_DISPLAY is set (try: xvfb-run ./run.sh)." >&2
  exit 1
fi

tools/ensure_packages.sh

build=build/release
# CMAKE_BUILD_PARALLEL_LEVEL limits the jobs; every core by default.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target corvane

home=${CORVANE_HOME:-$HOME/Corvane}
mkdir -p "$home/sysin" "$home/system" "$home/sysout" "$home/update"
cd "$home"
exec "$src/$build/bin/corvane" "$@"
