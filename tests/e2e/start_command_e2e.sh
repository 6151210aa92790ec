#!/usr/bin/env bash
# End-to-end check of the README's start command: runs tools/run.sh under
# Xvfb (it sets up, builds the optimised editor and starts it from data/),
# waits for the editor's window, checks that it draws its palette and quits
# it with q and y.
# Usage: start_command_e2e.sh <repository top>
set -euo pipefail

top=$(readlink -f "$1")
data="$top/data"
start_timeout=900 # the first start builds the editor
source "$(dirname "$(readlink -f "$0")")/e2e_lib.sh"
start_xvfb

start_editor "$top/tools/run.sh"
shot="$work/started.png"
import -window root "$shot"
# The first palette button shows the first terrain's image.
same_color "$(pixel "$shot" 26 96)" "$(terrain_pixel 0)" || fail "the palette is not drawn"
quit_editor

echo "e2e: start command passed"
