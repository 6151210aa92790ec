#!/usr/bin/env bash
# End-to-end check of the map editor: starts the real program under Xvfb in a
# scratch copy of the data directory, paints terrain with the mouse, saves
# with Ctrl+S under a typed name, quits with q and y, then starts it again,
# makes a new empty map, loads the saved one through Ctrl+L and checks the
# painted tiles and the palette in screenshots against the terrain images.
# Usage: editor_e2e.sh <path to tessaria-mapedit> <data dir>
set -euo pipefail

program=$(readlink -f "$1")
data=$(readlink -f "$2")
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

# --- paint, save, quit
start_editor
xdotool mousemove 90 96 click 1 # select the land terrain in the palette
sleep 0.2
xdotool mousemove "$(tile_x 10)" "$(tile_y 5)" click 1
sleep 0.2
xdotool mousemove "$(tile_x 12)" "$(tile_y 8)" mousedown 1
for x in 13 14 15; do
    sleep 0.1
    xdotool mousemove "$(tile_x $x)" "$(tile_y 8)"
done
sleep 0.1
xdotool mouseup 1
screenshot_when_tile "$work/painted.png" 15 8 $land
expect_tile "$work/painted.png" 10 5 $land "painted tile"
for x in 12 13 14 15; do
    expect_tile "$work/painted.png" $x 8 $land "dragged tile"
done
expect_tile "$work/painted.png" 11 5 $sea "coast next to the painted tile"
expect_tile "$work/painted.png" 20 20 $ocean "untouched tile"
# The palette shows the terrain images, the selected one framed in white.
same_color "$(pixel "$work/painted.png" 90 96)" "$(terrain_pixel $land)" || fail "palette button of terrain $land"
same_color "$(pixel "$work/painted.png" 26 96)" "$(terrain_pixel $ocean)" || fail "palette button of terrain $ocean"
same_color "$(pixel "$work/painted.png" 74 80)" "255 255 255" || fail "selection frame"

save_as e2emap
quit_editor

# --- start again, clear the map, load the saved one
start_editor
xdotool key ctrl+n
sleep 0.4
xdotool mousemove 462 418 click 1 # OK of the new-map dialog: an empty 80 x 60 map
sleep 0.4
xdotool key ctrl+l
sleep 0.4
xdotool mousemove 512 138 click 1 # the first (only) file of the load dialog
screenshot_when_tile "$work/loaded.png" 10 5 $land
expect_tile "$work/loaded.png" 10 5 $land "loaded painted tile"
for x in 12 13 14 15; do
    expect_tile "$work/loaded.png" $x 8 $land "loaded dragged tile"
done
expect_tile "$work/loaded.png" 11 5 $sea "loaded coast"
expect_tile "$work/loaded.png" 20 20 $ocean "loaded untouched tile"
quit_editor
grep -q "Could not" "$work/editor.log" && fail "the editor reported an error"

echo "e2e: 1 passed, 0 failed"
