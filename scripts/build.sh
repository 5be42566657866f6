#!/usr/bin/env bash
# Configures and builds the project into build/ (override with VIALTO_BUILD_DIR).
# The program folder is laid out in build/Vialto/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIALTO_BUILD_DIR:-$root/build}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${VIALTO_BUILD_TYPE:-RelWithDebInfo}" "$@"
fi
cmake --build "$build" -j "$(nproc)"
