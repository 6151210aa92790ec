#!/usr/bin/env bash
# End-to-end check of fills, straight lines and the help in the real program
# under Xvfb: F and a press fill the all-ocean map with land, Ctrl+Z brings
# the ocean back; B, a press and Shift held through a second press paint a
# line between them; F1 shows the help and a key closes it.
# Usage: paint_e2e.sh <path to tessaria-mapedit> <data dir>
set -euo pipefail

program=$(readlink -f "$1")
data=$(readlink -f "$2")
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

start_editor
xdotool mousemove 90 96 click 1 # select the land terrain
sleep 0.2
xdotool key f
sleep 0.2
xdotool mousemove "$(tile_x 10)" "$(tile_y 5)" click 1
screenshot_when_tile "$work/filled.png" 10 5 $land
for t in "0 0" "20 15" "27 23"; do
    expect_tile "$work/filled.png" $t $land "filled tile $t"
done

xdotool key ctrl+z
screenshot_when_tile "$work/undone.png" 10 5 $ocean
expect_tile "$work/undone.png" 20 15 $ocean "undone fill"

xdotool key b
sleep 0.2
xdotool mousemove "$(tile_x 3)" "$(tile_y 8)" click 1
sleep 0.3
xdotool keydown shift
sleep 0.2
xdotool mousemove "$(tile_x 9)" "$(tile_y 8)" click 1
sleep 0.2
xdotool keyup shift
screenshot_when_tile "$work/line.png" 9 8 $land
for x in 3 4 5 6 7 8 9; do
    expect_tile "$work/line.png" $x 8 $land "line tile $x"
done
expect_tile "$work/line.png" 6 10 $ocean "below the line"

xdotool key F1
sleep 0.5
import -window root "$work/help.png"
same_color "$(pixel "$work/help.png" 15 384)" "24 24 40" || fail "no help on screen"
xdotool key space
screenshot_when_tile "$work/closed.png" 6 8 $land
quit_editor_discarding
grep -q "Could not" "$work/editor.log" && fail "the editor reported an error"

echo "e2e: 1 passed, 0 failed"
