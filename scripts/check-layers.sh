#!/usr/bin/env bash
# Checks that the tree reads bottom-up: every quoted include names its path from the project
# root, and no folder includes one of a layer above it.
#   platform -> core -> controls -> listings -> reports -> shell
# db/ builds on platform/ alone; tests/ and bench/ may include anything.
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
  awk -v known="$known" '
    BEGIN {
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
      }
    }
    END {
      if (faults > 0) { print faults " include(s) out of place"; exit 1 }
      print "layers: every include names its path from the root and none reaches up"
    }'
