#!/usr/bin/env bash
# Prints which folders of src/ include which others (with the number of include lines), then
# any pair of folders that include each other directly or through others.
#   scripts/include-graph.sh [SRC_FOLDER]
set -euo pipefail

src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
cd "$src"

edges=$(grep -rHo '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' --include='*.h' \
          --include='*.cpp' . |
  sed -E 's|^\./||; s|:[[:space:]]*#[[:space:]]*include[[:space:]]*"| |; s|/$||' |
  awk '{ from = $1; sub(/\/[^\/]*$/, "", from); if (from == $1) from = "main.cpp"
         to = $2; if (from != to) print from, to }' |
  sort | uniq -c | awk '{ print $2, $3, $1 }')

echo "folder -> folder (include lines)"
echo "$edges" | awk 'NF { printf "  %-16s -> %-16s %3d\n", $1, $2, $3 }'

# The transitive closure: a folder that reaches itself is in a loop.
echo "$edges" | awk 'NF { edge[$1 " " $2] = 1; node[$1]; node[$2] }
  END {
    for (k in node) for (i in node) for (j in node)
      if (edge[i " " k] && edge[k " " j]) edge[i " " j] = 1
    loops = 0
    for (i in node) if (edge[i " " i]) { print "loop through " i; loops = 1 }
    if (!loops) print "no loops"
    exit loops
  }'
