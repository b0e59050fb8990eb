#!/usr/bin/env bash
# scripts/build.sh configures a build folder only when it holds no finished configuration of this
# tree as the script makes it; otherwise it only builds (the build reruns CMake on its own when an
# input of the configuration changed). CMake is played by this test: it records its arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
cat >"$scratch/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$CMAKE_CALLS"
if [ "$1" = -S ]; then
  mkdir -p "$4"
  printf 'CMAKE_BUILD_TYPE:STRING=RelWithDebInfo\nCMAKE_GENERATOR:INTERNAL=Ninja\nCMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$2" >"$4/CMakeCache.txt"
  : >"$4/build.ninja"
fi
FAKE
chmod +x "$scratch/bin/cmake"
export CMAKE_CALLS="$scratch/calls"

failures=0
check() { # check <description> <command...>
  local what="$1"
  shift
  if "$@"; then echo "PASS: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
# build <folder> <targets...>: runs the script, answers the calls of CMake it made, one a line
build() {
  local folder="$1"
  shift
  : >"$CMAKE_CALLS"
  PATH="$scratch/bin:$PATH" MIRANDEL_BUILD_DIR="$folder" bash "$root/scripts/build.sh" "$@"
  cat "$CMAKE_CALLS"
}
configures() { grep -q -- "^-S $root -B $1 " <<<"$2"; }
builds() { grep -qx -- "--build $1 -j $(nproc)${2:+ --target $2}" <<<"$3"; }

out="$scratch/build"
calls="$(build "$out" mirandel mirandel-makedb)"
check "a new folder is configured" configures "$out" "$calls"
check "then the targets named are built" builds "$out" "mirandel mirandel-makedb" "$calls"

calls="$(build "$out" mirandel)"
check "a configured folder is not configured again" test "$(wc -l <<<"$calls")" -eq 1
check "it is only built" builds "$out" mirandel "$calls"

calls="$(build "$out")"
check "no target named: the whole tree" builds "$out" "" "$calls"

rm "$out/build.ninja"
calls="$(build "$out" mirandel)"
check "a configuration left unfinished (no build files) is made again" configures "$out" "$calls"

sed -i 's/^CMAKE_BUILD_TYPE:STRING=.*/CMAKE_BUILD_TYPE:STRING=Debug/' "$out/CMakeCache.txt"
calls="$(build "$out" mirandel)"
check "another build type is configured as the script's" configures "$out" "$calls"

sed -i "s|^CMAKE_HOME_DIRECTORY:INTERNAL=.*|CMAKE_HOME_DIRECTORY:INTERNAL=/elsewhere|" "$out/CMakeCache.txt"
calls="$(build "$out" mirandel)"
check "a folder configured for another tree is configured for this one" configures "$out" "$calls"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
