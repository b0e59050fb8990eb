#!/usr/bin/env bash
# scripts/install-deps.sh leaves a machine that has every package alone: no package manager run
# (a start after the first must not wait for it, nor meet another start on its lock).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/install-deps.sh
source "$root/scripts/install-deps.sh"

failures=0
check() { # check <description> <command...>
  local what="$1"
  shift
  if "$@"; then echo "PASS: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}

# --- every name is a package that can be installed, never a virtual one ------------------
known="$(apt-cache show --no-all-versions "${packages[@]}" 2>/dev/null | sed -n 's/^Package: //p' || true)"
for p in "${packages[@]}"; do
  check "$p is a real package" grep -qx -- "$p" <<<"$known"
done

# --- on this machine (the test command installed them first) nothing is missing ----------
check "every package is installed here" test -z "$(missing_packages "${packages[@]}")"

# --- with the package manager's answers played by this test ------------------------------
apt_calls=0
apt-get() { apt_calls=$((apt_calls + 1)); }
declare -A status=()
# The calls are counted in a file: the script may ask from a subshell.
dpkg_calls="$(mktemp)"
trap 'rm -f "$dpkg_calls"' EXIT
dpkg-query() { # dpkg-query -W -f=FORMAT PACKAGE... : the format for each package it knows, 1 if any is unknown
  echo called >>"$dpkg_calls"
  local p out known=0 format="${2#-f=}"
  shift 2
  for p in "$@"; do
    if [ -n "${status[$p]:-}" ]; then
      out="${format//'${Package}'/$p}"
      printf '%b' "${out//'${db:Status-Status}'/${status[$p]}}"
    else
      echo "dpkg-query: no packages found matching $p" >&2
      known=1
    fi
  done
  return "$known"
}

for p in "${packages[@]}"; do status[$p]=installed; done
install_packages
check "all installed: the package manager is not run" test "$apt_calls" -eq 0
check "one question to the package database for every package" test "$(wc -l <"$dpkg_calls")" -eq 1

status[qt6-charts-dev]=config-files
unset 'status[libssl-dev]'
check "removed with its settings kept, or unknown, counts as missing" \
  test "$(missing_packages "${packages[@]}" | tr '\n' ' ')" = "qt6-charts-dev libssl-dev "
install_packages
check "a missing package runs the package manager (update, install)" test "$apt_calls" -eq 2

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
