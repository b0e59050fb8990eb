#!/usr/bin/env bash
# Configures and builds into build/ (or $MIRANDEL_BUILD_DIR): the targets named as arguments, or
# the whole tree (tests and benchmarks included) when none is named.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MIRANDEL_BUILD_DIR:-$root/build}"
# Compiler cache hits for every clone of the tree, wherever it lies.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" ${1:+--target "$@"}
