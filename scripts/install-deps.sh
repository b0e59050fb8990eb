#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need (as root). A machine
# that has them all is left alone: the package manager is not run at all, so starts after the
# first are quick and two starts together do not meet on its lock.
set -euo pipefail

# Real package names only: a virtual name (one that other packages provide) is never recorded
# as installed, so asking for one would run the package manager on every start.
# Listings print in Arial unless their layout names another font: Liberation Sans has Arial's
# widths, so a printed text fills the box it was designed for and runs into no neighbour.
packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-charts-dev qt6-translations-l10n libgl-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  libxlsxwriter-dev libcurl4-openssl-dev libssl-dev
  fonts-dejavu-core fonts-liberation2 poppler-utils python3-openpyxl python3-aiosmtpd openssl
)

# Prints the packages of the arguments that are not installed, one a line. A package removed
# with its settings kept ("config-files") counts as missing. One question to the package
# database for them all: it answers for the packages it knows (each architecture of one on a
# line of its own) and complains of the others.
missing_packages() {
  local p state
  local -A installed=()
  while IFS=$'\t' read -r p state; do
    [ "$state" != installed ] || installed[$p]=1
  done < <(dpkg-query -W -f='${Package}\t${db:Status-Status}\n' "$@" 2>/dev/null || true)
  for p in "$@"; do
    [ -n "${installed[$p]:-}" ] || echo "$p"
  done
}

install_packages() {
  local missing
  mapfile -t missing < <(missing_packages "${packages[@]}")
  [ ${#missing[@]} -gt 0 ] || return 0
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
}

# Several processes of the program open the same database file with the embedded engine (the
# suite starts one per report). Firebird reads its server mode once per process from the
# machine's configuration, so the shared mode SuperClassic is set there, as an installer would.
# A server already running keeps its mode until it is restarted.
set_shared_mode() {
  local conf="$1" tmp
  if [ -f "$conf" ] && ! grep -Eq '^[[:space:]]*ServerMode[[:space:]]*=[[:space:]]*SuperClassic[[:space:]]*$' "$conf"; then
    tmp="$(mktemp "$conf.XXXXXX")"
    grep -Ev '^[[:space:]]*ServerMode[[:space:]]*=' "$conf" > "$tmp" || true
    printf '\n# Set by Mirandel: several embedded processes share a database file.\nServerMode = SuperClassic\n' >> "$tmp"
    chmod --reference="$conf" "$tmp"
    chown --reference="$conf" "$tmp"
    mv "$tmp" "$conf"
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  install_packages
  set_shared_mode /etc/firebird/3.0/firebird.conf
fi
