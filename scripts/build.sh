#!/usr/bin/env bash
# Configures and builds into build/ (or $MIRANDEL_BUILD_DIR): the targets named as arguments, or
# the whole tree (tests and benchmarks included) when none is named.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MIRANDEL_BUILD_DIR:-$root/build}"
# Compiler cache hits for every clone of the tree, wherever it lies.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true

# True when the build folder holds a finished configuration of this tree, made as below. The build
# then runs CMake again by itself whenever an input of the configuration changed (a CMakeLists.txt,
# a globbed folder, a configured file), so configuring again at every start only costs time. A
# new folder, a configuration left unfinished, another tree, generator or build type configure.
configured() {
  local cache="$build/CMakeCache.txt"
  [ -f "$build/build.ninja" ] && [ -f "$cache" ] &&
    grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$cache" &&
    grep -qxF "CMAKE_GENERATOR:INTERNAL=Ninja" "$cache" &&
    grep -qxF "CMAKE_BUILD_TYPE:STRING=RelWithDebInfo" "$cache"
}

if ! configured; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$(nproc)" ${1:+--target "$@"}
