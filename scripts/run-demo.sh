#!/usr/bin/env bash
# Fresh machine to a running program: installs what is missing, builds what the program and the
# demo need (the program, its stock listing package and the database tool; the test command
# builds the rest), creates the demo
# database (embedded engine, no server) when it does not exist, and starts mirandel on it. The
# demo's documents are dated up to the day it is made, so reports that default to the last days
# up to today find rows; the tests' database keeps its fixed dates.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MIRANDEL_BUILD_DIR:-$root/build}"
demo_db="${MIRANDEL_DEMO_DB:-$root/demo/mirandel-demo.fdb}"
# The program is a window on a graphical display: without one, say what to do before anything
# is installed or built.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No graphical display (DISPLAY is empty): run this from a desktop session, or on a server start a virtual display first (apt-get install xvfb; Xvfb :1 & export DISPLAY=:1) and see it with a VNC server such as x11vnc or with screenshots (README, \"Seeing the program on a server\")." >&2
  exit 2
fi
bash "$root/scripts/install-deps.sh"
MIRANDEL_BUILD_DIR="$build" bash "$root/scripts/build.sh" mirandel mirandel_stock_package mirandel-makedb
if [ ! -f "$demo_db" ]; then
  mkdir -p "$(dirname "$demo_db")"
  "$build/db/tools/mirandel-makedb" --out "$demo_db" --scale 1 --today
fi
# The suite's fourteen parameters: company, company group, database, user id, login, password,
# mode, listing to open (0: none), listing argument, working folder, importer text,
# administrator password, listing type and listing id for the listings maintenance. The script's
# arguments are the listing to open and then its further parameters: the listing argument, the
# listing type and the listing id (run-demo.sh 80 0 130 339 opens listing 339 of type 130 in the
# listings maintenance).
exec "$build/shell/mirandel" 1 1 "$demo_db" 2 DEMO demo "" "${1:-0}" "${2:-0}" "" "" masterkey "${3:-0}" "${4:-0}"
