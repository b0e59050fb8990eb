#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need (as root).
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-charts-dev libqt6charts6-dev qt6-translations-l10n libgl-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  libxlsxwriter-dev libcurl4-openssl-dev libssl-dev
  fonts-dejavu-core poppler-utils python3-openpyxl python3-aiosmtpd openssl
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Several processes of the program open the same database file with the embedded engine (the
# suite starts one per report). Firebird reads its server mode once per process from the
# machine's configuration, so the shared mode SuperClassic is set there, as an installer would.
# A server already running keeps its mode until it is restarted.
conf=/etc/firebird/3.0/firebird.conf
if [ -f "$conf" ] && ! grep -Eq '^[[:space:]]*ServerMode[[:space:]]*=[[:space:]]*SuperClassic[[:space:]]*$' "$conf"; then
  tmp="$(mktemp "$conf.XXXXXX")"
  grep -Ev '^[[:space:]]*ServerMode[[:space:]]*=' "$conf" > "$tmp" || true
  printf '\n# Set by Mirandel: several embedded processes share a database file.\nServerMode = SuperClassic\n' >> "$tmp"
  chmod --reference="$conf" "$tmp"
  chown --reference="$conf" "$tmp"
  mv "$tmp" "$conf"
fi
