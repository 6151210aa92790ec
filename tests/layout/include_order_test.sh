#!/usr/bin/env bash
# The include-order check on small trees: it passes downward includes and
# names the file and line of an upward one, or of one outside the layers.
set -euo pipefail
check=$(dirname "$0")/include_order.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/world" "$tree/engine"
printf '#include "rules/resource.hpp"\n#include "world/map.hpp"\n' >"$tree/world/map.cpp"
printf '#include "world/map.hpp"\n' >"$tree/engine/rounds.cpp"
printf '#include "app/program.hpp"\n' >"$tree/main.cpp"
"$check" "$tree" >/dev/null || { echo "FAIL: a tree in layer order was refused"; exit 1; }

expect_refused() { # expect_refused MESSAGE: the check fails and prints MESSAGE
  local out
  if out=$("$check" "$tree" 2>&1); then
    echo "FAIL: accepted a tree with: $1"
    exit 1
  fi
  grep -qF "$1" <<<"$out" || { echo "FAIL: expected \"$1\", got: $out"; exit 1; }
}

printf '\n  #  include "engine/unit.hpp"\n' >>"$tree/world/map.cpp"
expect_refused 'src/world/map.cpp:4: world includes "engine/unit.hpp", a layer above it'
printf '#include "world/map.hpp"\n' >"$tree/world/map.cpp"

printf '#include "map.hpp"\n' >"$tree/engine/rounds.cpp"
expect_refused 'src/engine/rounds.cpp:1: includes "map.hpp", which names no layer folder'
echo "include order check: passed"
