#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (or $MIRANDEL_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MIRANDEL_BUILD_DIR:-$root/build}"
# Compiler cache hits for every clone of the tree, wherever it lies.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
