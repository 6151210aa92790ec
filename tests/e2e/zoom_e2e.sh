#!/usr/bin/env bash
# End-to-end check of a large map seen small: starts the real program under
# Xvfb, makes a new 1024 x 1024 map, zooms out to 4 pixels a tile with Ctrl
# and the wheel, moves the view by a click on the minimap, paints a tile
# there, saves, and reads the saved file back for the painted tile.
# Usage: zoom_e2e.sh <path to tessaria-mapedit> <data dir> <path to e2e_map_tile>
set -euo pipefail

program=$(readlink -f "$1")
data=$(readlink -f "$2")
map_tile=$(readlink -f "$3")
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

start_editor
# The new-map dialog: the X box has the keyboard, Tab goes to the Y box.
xdotool key ctrl+n
sleep 0.4
xdotool key BackSpace BackSpace 1 0 2 4 Tab BackSpace BackSpace 1 0 2 4 Return
sleep 1

# Out to 4 pixels a tile: 224 x 192 tiles in view.
xdotool mousemove 576 384 keydown ctrl
for _ in 1 2 3; do
    xdotool click 5
    sleep 0.2
done
xdotool keyup ctrl
sleep 0.3
import -window root "$work/zoomed.png"
# The status lines at the bottom of the sidebar name the level and the size.
text=0
for y in $(seq 700 2 766); do
    for x in 4 20 40 60; do
        same_color "$(pixel "$work/zoomed.png" $x $y)" "255 255 255" && text=$((text + 1))
    done
done
[ "$text" -gt 0 ] || fail "no status lines at the bottom of the sidebar"

# The square map's minimap is 64 by 64 pixels from column 32: its pixel
# (64, 32) stands for tiles (512, 512) to (527, 527), so the view's middle
# goes to tile (520, 520), its corner to (408, 424).
xdotool mousemove 64 32 click 1
sleep 0.3
xdotool mousemove 90 96 click 1 # the land terrain of the palette
sleep 0.2
# Tile (418, 434): ten tiles right of the corner and ten down.
xdotool mousemove $((128 + 4 * 10 + 2)) $((4 * 10 + 2)) click 1
sleep 0.5
import -window root "$work/painted.png"
ocean_here=$(pixel "$work/zoomed.png" $((128 + 4 * 10 + 2)) $((4 * 10 + 2)))
same_color "$(pixel "$work/painted.png" $((128 + 4 * 10 + 2)) $((4 * 10 + 2)))" "$ocean_here" &&
    fail "the painted tile still shows ocean"

save_as zoomed 300
quit_editor

# Size, the painted tile, the coast it made, an untouched tile.
read_back=$("$map_tile" saves/zoomed.map 418 434 419 434 100 100 | tr '\n' ' ')
[ "$read_back" = "1024 x 1024 $land $sea $ocean " ] ||
    fail "saves/zoomed.map holds: $read_back (expected 1024 x 1024 $land $sea $ocean)"
grep -q "Could not" "$work/editor.log" && fail "the editor reported an error"

echo "e2e: 1 passed, 0 failed"
