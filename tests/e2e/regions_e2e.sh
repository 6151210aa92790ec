#!/usr/bin/env bash
# End-to-end check of copy and paste: starts the real program under Xvfb,
# paints an L of land, selects it with R and a drag (its outline on screen),
# copies it with Ctrl+C, floats it with Ctrl+V, flips it with H, places it
# with a click, saves, and reads the saved file's tiles back.
# Usage: regions_e2e.sh <path to tessaria-mapedit> <data dir> <path to e2e_map_tile>
set -euo pipefail

program=$(readlink -f "$1")
data=$(readlink -f "$2")
map_tile=$(readlink -f "$3")
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

start_editor
xdotool mousemove 90 96 click 1 # the land terrain
sleep 0.2
for t in "2 2" "3 2" "2 3"; do
    set -- $t
    xdotool mousemove "$(tile_x "$1")" "$(tile_y "$2")" click 1
    sleep 0.1
done
# The rectangle (2, 2) .. (4, 3): land land sea / land sea sea (the coast).
xdotool key r
sleep 0.1
xdotool mousemove "$(tile_x 2)" "$(tile_y 2)" mousedown 1
sleep 0.1
xdotool mousemove "$(tile_x 3)" "$(tile_y 3)"
sleep 0.1
xdotool mousemove "$(tile_x 4)" "$(tile_y 3)" mouseup 1
sleep 0.3
import -window root "$work/selected.png"
same_color "$(pixel "$work/selected.png" $((128 + 2 * 32)) $((3 * 32)))" "255 230 0" ||
    fail "no selection outline at the left of tile (2, 2)"
same_color "$(pixel "$work/selected.png" $((128 + 5 * 32 - 1)) $((3 * 32)))" "255 230 0" ||
    fail "no selection outline at the right of tile (4, 3)"

xdotool key ctrl+c
sleep 0.1
xdotool key ctrl+v
sleep 0.1
xdotool mousemove "$(tile_x 10)" "$(tile_y 10)"
sleep 0.2
xdotool key h
sleep 0.2
xdotool click 1
screenshot_when_tile "$work/pasted.png" 12 11 $land
expect_tile "$work/pasted.png" 11 10 $land "pasted land"
expect_tile "$work/pasted.png" 10 10 $sea "pasted coast"

save_as pasted
quit_editor

# Flipped: sea land land / sea sea land at (10, 10); the coast rule around it; the original.
read_back=$("$map_tile" saves/pasted.map 10 10 11 10 12 10 10 11 11 11 12 11 13 10 11 12 9 10 2 2 | tr '\n' ' ')
want="80 x 60 $sea $land $land $sea $sea $land $sea $sea $ocean $land "
[ "$read_back" = "$want" ] || fail "saves/pasted.map holds: $read_back (expected $want)"
grep -q "Could not" "$work/editor.log" && fail "the editor reported an error"

echo "e2e: 1 passed, 0 failed"
