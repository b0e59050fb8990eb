#!/usr/bin/env bash
# Checks that the tree reads bottom-up: every quoted include names its path from the project
# root, and no folder includes one of a layer above it.
#   platform -> core -> controls -> listings -> reports -> shell
# db/ builds on platform/ alone; tests/ and bench/ may include anything.
# Inside reports/, a report's folder (reports/<area>/<report>/) includes the frame (reports/comun/),
# its area's shared pieces (reports/<area>/comun/) and its own files; another report's folder only
# where it opens that report's window, each such road listed below. An area's comun/ includes the
# frame and itself, and the frame includes only itself (the base of its partner listings opens the
# consumption sheet, a road too).
roads="
pedidos/cuadrantedepositos pedidos/situaciondepositos
clientes/listadoclientes clientes/historicoarticulos
clientes/listadoclientes articulos/consumos
comun/listadosocios articulos/consumos
pedidos/resumenpedidos pedidos/generaralbaranes
estadisticas/compraspormeses estadisticas/acumuladosporlitros
"
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files '*.h' '*.cpp' '*.h.in')
  known=$(git ls-files)
else
  files=$(find . -name '*.h' -o -name '*.cpp' -o -name '*.h.in' | sed 's|^\./||')
  known=$(find . -type f | sed 's|^\./||')
fi

# shellcheck disable=SC2086
grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' $files /dev/null |
  awk -v known="$known" -v roads="$roads" '
    # The room of a path under reports/: "comun" for the files of the frame, "comun/<folder>" for a
    # folder of the frame, "<area>/<folder>" otherwise.
    function room(path,    p, n) {
      n = split(path, p, "/")
      if (p[2] == "comun") return n > 3 ? "comun/" p[3] : "comun"
      return p[2] "/" p[3]
    }
    BEGIN {
      n = split(roads, r, "\n")
      for (i = 1; i <= n; i++) if (r[i] != "") { split(r[i], ends, " "); road[ends[1] ">" ends[2]] = 1 }
      n = split(known, list, "\n")
      for (i = 1; i <= n; i++) exists[list[i]] = 1
      rank["platform"] = 0; rank["db"] = 0; rank["core"] = 1; rank["controls"] = 2
      rank["listings"] = 3; rank["reports"] = 4; rank["shell"] = 5; rank["tests"] = 9; rank["bench"] = 9
      faults = 0
    }
    {
      file = $0; sub(/:.*/, "", file)
      inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
      if (inc ~ /\.moc$/) next
      top = file; sub(/\/.*/, "", top)
      if (!(top in rank)) next
      target = inc; sub(/\/.*/, "", target)
      if (target == inc || !((inc in exists) || ((inc ".in") in exists)) || !(target in rank)) {
        print file ": include \"" inc "\" does not name a file from the project root"
        faults++
        next
      }
      up = rank[target] > rank[top]
      if (top == "db" && target != "db" && target != "platform") up = 1
      if (target == "db" && top != "db" && rank[top] < 9) up = 1
      if (up) {
        print file ": a " top " file includes \"" inc "\" from a layer above it"
        faults++
        next
      }
      if (top == "reports" && target == "reports") {
        from = room(file); to = room(inc); area = from; sub(/\/.*/, "", area)
        if (to != from && to !~ /^comun(\/|$)/ && to != area "/comun" && !((from ">" to) in road)) {
          what = to ~ /\/comun$/ ? "another area'"'"'s shared pieces" : "another report'"'"'s folder"
          print file ": includes \"" inc "\" from " what ", which is not one of the roads"
          faults++
        }
      }
    }
    END {
      if (faults > 0) { print faults " include(s) out of place"; exit 1 }
      print "layers: every include names its path from the root and none reaches up"
    }'
