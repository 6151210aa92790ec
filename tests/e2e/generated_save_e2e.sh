#!/usr/bin/env bash
# End-to-end check that a generated map never overwrites the loaded one: saves a
# painted map, loads it in a new start, generates a map with Ctrl+G, then Ctrl+S
# and Return: the name box is empty, so nothing is written and the loaded file
# stays as it was.
# Usage: generated_save_e2e.sh <path to tessaria-mapedit> <data dir>
set -euo pipefail

program=$(readlink -f "$1")
data=$(readlink -f "$2")
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

start_editor
xdotool mousemove 90 96 click 1 # the land terrain
sleep 0.2
xdotool mousemove "$(tile_x 10)" "$(tile_y 5)" click 1
screenshot_when_tile "$work/painted.png" 10 5 $land
save_as loaded
quit_editor
before=$(md5sum <saves/loaded.map)

start_editor
xdotool key ctrl+l
sleep 0.4
xdotool mousemove 512 138 click 1 # the first (only) file of the load dialog
screenshot_when_tile "$work/loaded.png" 10 5 $land
xdotool key ctrl+g
sleep 0.5
xdotool key Return # generate with the dialog's values
sleep 1
xdotool key ctrl+s
sleep 0.5
xdotool key Return
sleep 1
[ "$(md5sum <saves/loaded.map)" = "$before" ] || fail "the loaded map's file was overwritten"
[ -e saves/loaded.map.bak ] && fail "the loaded map's file was replaced (a .bak was made)"
[ "$(ls saves/*.map | wc -l)" -eq 1 ] || fail "a map file was written: $(ls saves)"
xdotool key Escape # the prompt, still open with its empty name
sleep 0.4
quit_editor_discarding
[ "$(md5sum <saves/loaded.map)" = "$before" ] || fail "the loaded map's file changed at the end"

echo "e2e: 1 passed, 0 failed"
