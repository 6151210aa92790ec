#!/usr/bin/env bash
# End-to-end check of the resizable window: starts the real program under
# Xvfb on a 1920 x 1080 screen, resizes its window to 1600 x 1000 as a window
# manager would, paints a tile at the new right edge of the map area, saves,
# reads the tile back from the file, and finds the size kept for the next
# start, which opens at it; a kept size larger than the screen opens at the
# screen's size.
# Usage: resize_e2e.sh <path to tessaria-mapedit> <data dir> <path to e2e_map_tile>
set -euo pipefail

program=$(readlink -f "$1")
data=$(readlink -f "$2")
map_tile=$(readlink -f "$3")
xvfb_screen=1920x1080x24
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

start_editor
wid=$(xdotool search --name "Tessaria Map Editor" | head -n 1)
xdotool windowsize "$wid" 1600 1000
for _ in $(seq 1 50); do
    [ "$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')" = "1600x1000" ] && break
    sleep 0.1
done
sleep 0.5
import -window root "$work/resized.png"
# The map area reaches the new right and bottom edges: the centre of the
# ocean tile in its corner, (45, 30), shows ocean.
ocean_color=$(terrain_pixel $ocean)
same_color "$(pixel "$work/resized.png" 1584 976)" "$ocean_color" ||
    fail "the map area does not reach the window's corner: $(pixel "$work/resized.png" 1584 976)"

# Tile (45, 9) lies under pixel (1595, 300), at the new right edge; its centre
# is (1584, 304).
xdotool mousemove 1595 300 click 1
sleep 0.5
import -window root "$work/painted.png"
same_color "$(pixel "$work/painted.png" 1584 304)" "$(terrain_pixel $land)" ||
    fail "the tile at the right edge does not show land"
save_as resized
quit_editor

read_back=$("$map_tile" saves/resized.map 45 9 44 9 | tr '\n' ' ')
[ "$read_back" = "80 x 60 $land $sea " ] ||
    fail "saves/resized.map holds: $read_back (expected 80 x 60 $land $sea)"
[ "$(cat "$XDG_CONFIG_HOME/tessaria-mapedit/window-size")" = "1600x1000" ] ||
    fail "the window size was not kept"

# The next start opens at the kept size.
start_editor
wid=$(xdotool search --name "Tessaria Map Editor" | head -n 1)
[ "$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')" = "1600x1000" ] ||
    fail "the next start is not 1600x1000: $(xdotool getwindowgeometry "$wid")"
quit_editor

# A kept size larger than the desktop is capped to it.
echo 16384x16384 >"$XDG_CONFIG_HOME/tessaria-mapedit/window-size"
start_editor
wid=$(xdotool search --name "Tessaria Map Editor" | head -n 1)
[ "$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')" = "1920x1080" ] ||
    fail "a kept 16384x16384 does not open at the screen's 1920x1080: $(xdotool getwindowgeometry "$wid")"
quit_editor
grep -q "Could not" "$work/editor.log" && fail "the editor reported an error"

echo "e2e: resize passed"
