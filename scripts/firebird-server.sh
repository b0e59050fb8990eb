#!/usr/bin/env bash
# Installs (when missing) and starts the Firebird 3 server on loopback, with the SYSDBA
# password taken from MIRANDEL_FB_PASSWORD (default "masterkey"). Used by the test command.
#
# It manages one service, Debian's firebird3.0: its guardian and the server whose process id
# the guardian keeps in the service's pid file. Firebird processes of anybody else on the
# machine are left alone. The server listens on 127.0.0.1 only, whatever firebird.conf said.
set -euo pipefail

FB_CONF="${FB_CONF:-/etc/firebird/3.0/firebird.conf}"
FB_PIDFILE="${FB_PIDFILE:-/var/run/firebird3.0/firebird.pid}"
FB_SERVICE="${FB_SERVICE:-/etc/init.d/firebird3.0}"
FB_SERVER="${FB_SERVER:-/usr/sbin/firebird}"
FB_GUARDIAN="${FB_GUARDIAN:-/usr/sbin/fbguard}"
FB_SECURITY_DB="${FB_SECURITY_DB:-/var/lib/firebird/3.0/system/security3.fdb}"
FB_SVCMGR="${FB_SVCMGR:-/usr/bin/fbsvcmgr}"

# Makes the configuration bind remote connections to the loopback address: every active
# RemoteBindAddress line becomes ours, or ours is added. Running it again changes nothing.
bind_loopback() {
  local conf="$1"
  local line='RemoteBindAddress = 127.0.0.1'
  local active='^[[:space:]]*RemoteBindAddress[[:space:]]*='
  if grep -Eq "$active" "$conf"; then
    # Rewritten only when an active line says something else.
    if grep -E "$active" "$conf" | grep -Fxv "$line" >/dev/null; then
      sed -i -E "s/${active}.*/${line}/" "$conf"
    fi
  else
    # A last line without its line break keeps it before ours.
    if [ -n "$(tail -c 1 "$conf")" ]; then
      printf '\n' >>"$conf"
    fi
    printf '%s\n' "$line" >>"$conf"
  fi
}

# True when the process runs the given program (not an id the system has since reused).
runs_program() {
  local pid="$1" program="$2" exe
  exe="$(readlink -f "/proc/$pid/exe" 2>/dev/null || true)"
  [ -n "$exe" ] && [ "$exe" = "$(readlink -f "$program")" ]
}

# The service's server: the process id in its pid file, when that process still runs the
# Firebird server. Nothing otherwise.
managed_server_pid() {
  local pidfile="$1" server="$2" pid
  [ -r "$pidfile" ] || return 0
  pid="$(tr -dc '0-9' <"$pidfile")"
  if [ -n "$pid" ] && runs_program "$pid" "$server"; then
    echo "$pid"
  fi
}

# The guardian that started a server: its parent process, when that runs the guardian.
guardian_of() {
  local pid="$1" guardian="$2" parent
  # The fields after the program's name, which is in brackets and may hold blanks: state, parent.
  parent="$(sed -E 's/^.*\) //' "/proc/$pid/stat" 2>/dev/null | awk '{print $2}' || true)"
  if [ -n "$parent" ] && [ "$parent" != 1 ] && runs_program "$parent" "$guardian"; then
    echo "$parent"
  fi
}

# Waits up to ten seconds for a process to stop running the program; true when it has.
wait_gone() {
  local pid="$1" program="$2"
  for _ in $(seq 1 50); do
    runs_program "$pid" "$program" || return 0
    sleep 0.2
  done
  ! runs_program "$pid" "$program"
}

# Ends one process of the service, as its init script would: TERM, and KILL when it has not
# ended ten seconds later. Signals go only while the process still runs the program.
end_process() {
  local pid="$1" program="$2"
  runs_program "$pid" "$program" || return 0
  kill -TERM "$pid" 2>/dev/null || true
  wait_gone "$pid" "$program" && return 0
  kill -KILL "$pid" 2>/dev/null || true
  wait_gone "$pid" "$program" && return 0
  echo "Process $pid ($program) of the Firebird service did not stop" >&2
  return 1
}

# Stops the service's guardian (first, or it would start the server again) and the server
# it recorded, by their process ids; no other Firebird process of the machine.
stop_service() {
  local server guardian
  server="$(managed_server_pid "$FB_PIDFILE" "$FB_SERVER")"
  [ -n "$server" ] || return 0
  guardian="$(guardian_of "$server" "$FB_GUARDIAN")"
  if [ -n "$guardian" ]; then
    end_process "$guardian" "$FB_GUARDIAN"
  fi
  end_process "$server" "$FB_SERVER"
}

# True when the service's server runs and takes SYSDBA with the password on loopback. The
# password reaches the client through its environment, never on a command line.
server_takes_password() {
  local password="$1"
  [ -n "$(managed_server_pid "$FB_PIDFILE" "$FB_SERVER")" ] || return 1
  [ -x "$FB_SVCMGR" ] || return 1
  ISC_USER=SYSDBA ISC_PASSWORD="$password" timeout 30 "$FB_SVCMGR" 127.0.0.1:service_mgr -info_server_version \
    >/dev/null 2>&1
}

main() {
  local password="${MIRANDEL_FB_PASSWORD:-masterkey}"
  export DEBIAN_FRONTEND=noninteractive

  if ! dpkg -s firebird3.0-server >/dev/null 2>&1; then
    {
      echo "firebird3.0-server shared/firebird/enabled boolean true"
      echo "firebird3.0-server shared/firebird/sysdba_password/first_install password $password"
    } | debconf-set-selections
    apt-get install -y -qq firebird3.0-server >/dev/null
  fi

  local settings
  settings="$(cksum <"$FB_CONF")"
  bind_loopback "$FB_CONF"
  # A server that runs with these settings and takes the password is left running: stopping it
  # would cut every connection of whatever else uses it on the machine (another test run, a
  # demo), whose logins and statements would fail halfway.
  if [ "$(cksum <"$FB_CONF")" = "$settings" ] && server_takes_password "$password"; then
    return 0
  fi

  # Set the password through the embedded engine on the security database, so that a server
  # installed earlier with another password ends up with ours as well.
  stop_service
  printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "${password//\'/\'\'}" \
    | isql-fb -q -user SYSDBA "$FB_SECURITY_DB" >/dev/null
  chown firebird:firebird "$FB_SECURITY_DB"

  "$FB_SERVICE" start >/dev/null
  # Ready when the service's own server runs and the port answers.
  for _ in $(seq 1 50); do
    if [ -n "$(managed_server_pid "$FB_PIDFILE" "$FB_SERVER")" ] && (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
      return 0
    fi
    sleep 0.2
  done
  echo "The Firebird server did not start listening on 127.0.0.1 port 3050" >&2
  return 1
}

# Sourced (by its test) it only defines the functions.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi
