#!/usr/bin/env bash
# Sets up, builds an optimised editor (and the map tool) and starts it on the default ruleset
# (or the one given with -r) from data/, where gfx/, rulesets/ and saves/ are.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=Release -DTESS_TESTS=OFF -DTESS_BENCH=OFF >/dev/null
cmake --build "$top/build/release" --target tessaria-mapedit tessaria-maptool -j "$(nproc)"
cd "$top/data"
exec "$top/build/release/bin/tessaria-mapedit" "$@"
