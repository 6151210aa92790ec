#!/usr/bin/env bash
# Checks the layer order of the sources: a file under src/FOLDER/ may include
# only "FOLDER/..." and the folders below it, in the order
#   rules < world < engine < persist < graphics < maptool < gui < editor < app
# (maptool, the command-line tool's commands, stands on graphics; nothing above it
# links it) and src/main.cpp and src/maptool_main.cpp, the programs, stand above them all. Every include against
# the order is reported with its file and line; the exit status is 1 then.
set -euo pipefail
src=${1:?usage: include_order.sh SRC_DIR}
cd "$src"

find . -name '*.cpp' -o -name '*.hpp' | sed 's#^\./##' | sort |
  xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null |
  awk '
    BEGIN {
      n = split("rules world engine persist graphics maptool gui editor app", order, " ")
      for (i = 1; i <= n; ++i) rank[order[i]] = i
      bad = 0
    }
    {
      # FILE:LINE:#include "PATH"
      file = $0; sub(/:.*/, "", file)
      line = $0; sub(/^[^:]*:/, "", line); sub(/:.*/, "", line)
      path = $0; sub(/^[^"]*"/, "", path); sub(/".*/, "", path)
      from = file; if (from ~ /\//) { sub(/\/.*/, "", from) } else { from = "" }
      to = path; if (to ~ /\//) { sub(/\/.*/, "", to) } else { to = "" }
      from_rank = from == "" ? n + 1 : rank[from]
      if (from != "" && !(from in rank)) {
        printf "src/%s:%s: folder %s is not a layer\n", file, line, from
        bad = 1
      } else if (to == "" || !(to in rank)) {
        printf "src/%s:%s: includes \"%s\", which names no layer folder\n", file, line, path
        bad = 1
      } else if (rank[to] > from_rank) {
        printf "src/%s:%s: %s includes \"%s\", a layer above it\n", file, line,
               from, path
        bad = 1
      }
    }
    END { exit bad }
  ' && echo "include order: every include of src/ runs down the layers"
