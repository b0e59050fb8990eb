#!/usr/bin/env bash
# Installs (when missing) and starts the Firebird 3 server on loopback, with the SYSDBA
# password taken from MIRANDEL_FB_PASSWORD (default "masterkey"). Used by the test command.
set -euo pipefail
password="${MIRANDEL_FB_PASSWORD:-masterkey}"
export DEBIAN_FRONTEND=noninteractive

if ! dpkg -s firebird3.0-server >/dev/null 2>&1; then
  {
    echo "firebird3.0-server shared/firebird/enabled boolean true"
    echo "firebird3.0-server shared/firebird/sysdba_password/first_install password $password"
  } | debconf-set-selections
  apt-get install -y -qq firebird3.0-server >/dev/null
fi

# Set the password through the embedded engine on the security database, so that a server
# installed earlier with another password ends up with ours as well.
/etc/init.d/firebird3.0 stop >/dev/null 2>&1 || true
pkill -x firebird >/dev/null 2>&1 || true
security_db=/var/lib/firebird/3.0/system/security3.fdb
printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "${password//\'/\'\'}" \
  | isql-fb -q -user SYSDBA "$security_db" >/dev/null
chown firebird:firebird "$security_db"

/etc/init.d/firebird3.0 start >/dev/null
for _ in $(seq 1 50); do
  if (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
    exit 0
  fi
  sleep 0.2
done
echo "The Firebird server did not start listening on port 3050" >&2
exit 1
