#!/usr/bin/env bash
# Fresh machine to green tests: installs what is missing, builds, starts the Firebird server on
# loopback for the server-road tests, and runs every test through ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MIRANDEL_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/firebird-server.sh"
MIRANDEL_BUILD_DIR="$build" bash "$root/scripts/build.sh"
cd "$build"
# A build that registers no test fails rather than passing with nothing run.
ctest --output-on-failure --no-tests=error -j "$(nproc)"
