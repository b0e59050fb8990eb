#!/usr/bin/env bash
# The parts of scripts/firebird-server.sh that can run without touching the machine's Firebird
# service: the loopback setting of firebird.conf on copies, and the stopping of exactly the
# processes of a service (played here by shells and sleeps of this test).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/firebird-server.sh
source "$root/scripts/firebird-server.sh"

scratch="$(mktemp -d)"
chmod 0700 "$scratch"
children=()
cleanup() {
  local pid
  for pid in "${children[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
check() { # check <description> <command...>
  local what="$1"
  shift
  if "$@"; then echo "PASS: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
same_file() { cmp -s "$1" "$2"; }
count_active() { grep -Ec '^[[:space:]]*RemoteBindAddress[[:space:]]*=' "$1" || true; }

# --- bind_loopback ------------------------------------------------------------------------
conf="$scratch/debian.conf"
printf '#RemoteBindAddress =\nRemoteBindAddress = localhost\nServerMode = SuperClassic\n' >"$conf"
bind_loopback "$conf"
check "Debian's localhost line becomes 127.0.0.1, the comment stays" \
  same_file "$conf" <(printf '#RemoteBindAddress =\nRemoteBindAddress = 127.0.0.1\nServerMode = SuperClassic\n')
touch -d '2000-01-01 00:00:00' "$conf"
cp -p "$conf" "$scratch/before"
bind_loopback "$conf"
check "a second run changes nothing" same_file "$conf" "$scratch/before"
check "a second run does not even rewrite the file" test "$(stat -c %Y "$conf")" = "$(stat -c %Y "$scratch/before")"

conf="$scratch/none.conf"
printf '#RemoteBindAddress =\nServerMode = SuperClassic\n' >"$conf"
bind_loopback "$conf"
bind_loopback "$conf"
check "without the setting one line is added, once" \
  same_file "$conf" <(printf '#RemoteBindAddress =\nServerMode = SuperClassic\nRemoteBindAddress = 127.0.0.1\n')

conf="$scratch/cut.conf"
printf 'ServerMode = SuperClassic' >"$conf"
bind_loopback "$conf"
check "a last line without its line break stays whole" \
  same_file "$conf" <(printf 'ServerMode = SuperClassic\nRemoteBindAddress = 127.0.0.1\n')

conf="$scratch/open.conf"
printf '  RemoteBindAddress=0.0.0.0\nRemoteBindAddress = 127.0.0.1\n' >"$conf"
bind_loopback "$conf"
check "every active line is bound to loopback" test "$(grep -c '^RemoteBindAddress = 127.0.0.1$' "$conf")" = 2
check "no other active line is left" test "$(count_active "$conf")" = 2

# --- the service's processes ----------------------------------------------------------------
sleep_bin="$(command -v sleep)"
bash_bin="$(command -v bash)"

# A service: a guardian shell that started a server and wrote its id into the pid file.
pidfile="$scratch/firebird.pid"
bash -c "sleep 300 & echo \$! >'$pidfile'; wait" &
guardian=$!
disown "$guardian"
children+=("$guardian")
for _ in $(seq 1 50); do [ -s "$pidfile" ] && break; sleep 0.1; done
server="$(cat "$pidfile")"
children+=("$server")
# Somebody else's "server" of the same program, outside the service.
sleep 300 &
other=$!
disown "$other"
children+=("$other")

check "the pid file names the service's server" test "$(managed_server_pid "$pidfile" "$sleep_bin")" = "$server"
check "a pid file of a process that runs another program names nothing" \
  test -z "$(managed_server_pid "$pidfile" "$bash_bin")"
echo 999999999 >"$scratch/stale.pid"
check "a pid file of a finished process names nothing" test -z "$(managed_server_pid "$scratch/stale.pid" "$sleep_bin")"
check "a missing pid file names nothing" test -z "$(managed_server_pid "$scratch/missing.pid" "$sleep_bin")"
check "the guardian is the server's parent" test "$(guardian_of "$server" "$bash_bin")" = "$guardian"
check "a parent that runs another program is no guardian" test -z "$(guardian_of "$server" "$sleep_bin")"
check "a process is not ended for running another program" end_process "$other" "$bash_bin"
check "... and still runs" kill -0 "$other"

# A running service that takes the password is left running by the start; its client gets the
# password from the environment only (a command line is seen by every user of the machine).
svcmgr="$scratch/fbsvcmgr"
printf '#!/usr/bin/env bash\necho "$*" >>"%s/svcmgr-args"\n[ "$ISC_USER" = SYSDBA ] && [ "$ISC_PASSWORD" = "s3creto" ]\n' \
  "$scratch" >"$svcmgr"
chmod +x "$svcmgr"
takes() { FB_PIDFILE="$1" FB_SERVER="$sleep_bin" FB_SVCMGR="$svcmgr" server_takes_password "$2"; }
check "a running service that takes the password is kept" takes "$pidfile" s3creto
refused() { ! takes "$@"; }
check "one that refuses it is started again" refused "$pidfile" otra
check "a service that does not run is started" refused "$scratch/missing.pid" s3creto
check "the password is on no command line" bash -c "! grep -q s3creto '$scratch/svcmgr-args'"

FB_PIDFILE="$pidfile" FB_SERVER="$sleep_bin" FB_GUARDIAN="$bash_bin" stop_service
check "stopping the service ends its guardian" wait_gone "$guardian" "$bash_bin"
check "stopping the service ends its server" wait_gone "$server" "$sleep_bin"
check "the other process of the same program still runs" runs_program "$other" "$sleep_bin"
check "stopping a service that is not running does nothing" \
  env FB_PIDFILE="$scratch/stale.pid" FB_SERVER="$sleep_bin" FB_GUARDIAN="$bash_bin" bash -c "source '$root/scripts/firebird-server.sh'; stop_service"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
