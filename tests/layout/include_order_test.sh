#!/usr/bin/env bash
# The include-order check on small trees: it passes includes and declarations
# that follow the libraries' DEPS, and names the file and line of one that
# runs up, sideways (between two libraries neither of which links the other),
# or outside the layers; and the real tree ranks its folders as the build links them.
set -euo pipefail
here=$(dirname "$0")
check=$here/include_order.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

cat >"$tree/CMakeLists.txt" <<'EOF'
tess_library(rules)
tess_library(world DEPS tess_rules)
tess_library(engine DEPS tess_world
                     Boost::system)
tess_library(tool SDL DEPS tess_engine PNG::PNG)
tess_library(gui SDL DEPS tess_engine)
EOF
mkdir -p "$tree/rules" "$tree/world" "$tree/engine" "$tree/tool" "$tree/gui"
printf 'struct game_data {\n    int x;\n};\nclass widget : public base {\n};\n' >"$tree/gui/widget.hpp"
printf 'template <typename T> class buf2d {\n};\n' >"$tree/world/buf2d.hpp"
printf '#include "rules/resource.hpp"\n#include "world/map.hpp"\n' >"$tree/world/map.cpp"
printf '#include "world/map.hpp"\nclass buf2d;\n' >"$tree/engine/rounds.cpp"
printf '#include "rules/resource.hpp"\nstruct game_data;\n' >"$tree/gui/window.hpp"
printf '#include "engine/rounds.hpp"\n' >"$tree/tool/command.cpp"
printf '#include "gui/widget.hpp"\n#include "tool/command.hpp"\n' >"$tree/main.cpp"
"$check" "$tree" >/dev/null || { echo "FAIL: a tree in layer order was refused"; "$check" "$tree"; exit 1; }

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
printf '#include "world/map.hpp"\n' >"$tree/engine/rounds.cpp"

# Two libraries on the same one do not see each other.
printf '#include "gui/widget.hpp"\n' >"$tree/tool/command.cpp"
expect_refused 'src/tool/command.cpp:1: tool includes "gui/widget.hpp", a layer it does not build on'
printf '#include "engine/rounds.hpp"\n' >"$tree/tool/command.cpp"

# A forward declaration names the folder that defines the class.
printf '#include "world/map.hpp"\n\nstruct game_data;\n' >"$tree/engine/rounds.cpp"
expect_refused 'src/engine/rounds.cpp:3: engine declares game_data of gui, a layer above it'
printf '#include "world/map.hpp"\n' >"$tree/engine/rounds.cpp"

mkdir -p "$tree/extra"
printf '#include "rules/resource.hpp"\n' >"$tree/extra/thing.cpp"
expect_refused 'src/extra/thing.cpp:1: folder extra is not a layer'
rm -r "$tree/extra"
"$check" "$tree" >/dev/null || { echo "FAIL: the tree put back in order was refused"; exit 1; }

# The real build: maptool stands on edit and graphics but not gui, and edit
# below graphics without SDL.
real=$here/../../src
links() { # links FROM TO: FROM's library reaches TO's
  tr '\n' ' ' <"$real/CMakeLists.txt" | grep -qE "tess_library\($1 [^)]*tess_$2[ )]"
}
links maptool edit || { echo "FAIL: maptool does not link edit"; exit 1; }
links graphics edit || { echo "FAIL: graphics does not stand on edit"; exit 1; }
if links maptool gui || links gui maptool; then echo "FAIL: maptool and gui link each other"; exit 1; fi
if tr '\n' ' ' <"$real/CMakeLists.txt" | grep -qE 'tess_library\(edit SDL'; then
  echo "FAIL: the editing layer sees SDL"
  exit 1
fi
echo "include order check: passed"
