#!/usr/bin/env bash
# Fuzzes each reader of outside input (layout text, expressions, ".QRP" pages, INI files, listing
# catalogue records) with clang's libFuzzer under the address and undefined-behaviour sanitizers.
#
#   bash scripts/fuzz.sh [target ...]      (default: every target)
#
# FUZZ_SECONDS (default 180) per target; FUZZ_JOBS build jobs (default 3); FUZZ_BUILD_DIR
# (default build-fuzz). Each run starts from tests/fuzz/<target>/corpus and regressions. An input that
# makes a target fail is copied to tests/fuzz/<target>/regressions, where the plain build's tests run it
# from then on (commit it with the fix). Inputs that only reach new code stay in the build folder;
# FUZZ_KEEP_CORPUS=1 merges the useful ones into tests/fuzz/<target>/corpus.
# Needs clang (apt-get install clang); fuzzing is not part of CI.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-180}
jobs=${FUZZ_JOBS:-3}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
if [ $# -gt 0 ]; then targets=("$@"); else targets=(layouttext expression qrp ini catalogue); fi

command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is not installed" >&2; exit 2; }

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMIRANDEL_FUZZ=ON >/dev/null || exit 2
build_targets=()
for t in "${targets[@]}"; do build_targets+=("fuzz_$t"); done
cmake --build "$build" -j"$jobs" --target "${build_targets[@]}" || exit 2

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# Qt keeps some memory until exit on purpose: leaks are not what we look for here
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
for t in "${targets[@]}"; do
  src=$root/tests/fuzz/$t
  work=$build/fuzz-work/$t
  mkdir -p "$work/corpus" "$work/artifacts" "$src/regressions"
  echo "== $t: ${seconds}s"
  "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "$src/corpus" "$src/regressions" \
    >"$work/log.txt" 2>&1
  rc=$?
  tail -n 3 "$work/log.txt"
  for f in "$work"/artifacts/*; do
    [ -f "$f" ] || continue
    kept="$src/regressions/found-$(basename "$f")"
    cp "$f" "$kept" && rm -f "$f"
    echo "$t: kept $kept"
    status=1
  done
  [ $rc -eq 0 ] || { echo "$t: the fuzzer stopped with status $rc (see $work/log.txt)"; status=1; }
  if [ "${FUZZ_KEEP_CORPUS:-0}" = 1 ]; then
    "$build/tests/fuzz/fuzz_$t" -merge=1 "$src/corpus" "$work/corpus" >/dev/null 2>&1
  fi
done
exit $status
