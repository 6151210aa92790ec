#!/usr/bin/env bash
# End-to-end check of undo and of the unsaved-changes question: starts the
# real program under Xvfb, paints a tile, undoes it with Ctrl+Z and redoes it
# with Ctrl+Y (checking the screen and the caption), closes the window with
# the changes unsaved, answers Save and types a name, then checks that the
# program ended after saving, and loads the saved file in a new start.
# Usage: undo_e2e.sh <path to tessaria-mapedit> <data dir> <path to send_wm_delete>
set -euo pipefail

program=$(readlink -f "$1")
data=$(readlink -f "$2")
send_wm_delete=$(readlink -f "$3")
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

caption() {
    xprop -id "$(xdotool search --name "Tessaria Map Editor" | head -n 1)" WM_NAME | sed 's/^[^"]*"//;s/"$//'
}

start_editor
xdotool mousemove 90 96 click 1 # select the land terrain
sleep 0.2
xdotool mousemove "$(tile_x 10)" "$(tile_y 5)" click 1
screenshot_when_tile "$work/painted.png" 10 5 $land
expect_tile "$work/painted.png" 10 5 $land "painted tile"
expect_tile "$work/painted.png" 11 5 $sea "coast of the painted tile"
[ "$(caption)" = "Tessaria Map Editor *" ] || fail "caption after painting: $(caption)"

xdotool key ctrl+z
screenshot_when_tile "$work/undone.png" 10 5 $ocean
expect_tile "$work/undone.png" 10 5 $ocean "undone tile"
expect_tile "$work/undone.png" 11 5 $ocean "undone coast"
[ "$(caption)" = "Tessaria Map Editor" ] || fail "caption after undoing: $(caption)"

xdotool key ctrl+y
screenshot_when_tile "$work/redone.png" 10 5 $land
expect_tile "$work/redone.png" 10 5 $land "redone tile"
expect_tile "$work/redone.png" 11 5 $sea "redone coast"

# The close button with unsaved changes: the question, not the end.
"$send_wm_delete" "$(xdotool search --name "Tessaria Map Editor" | head -n 1)"
sleep 0.5
kill -0 "$editor_pid" 2>/dev/null || fail "the editor ended with unsaved changes"
import -window root "$work/question.png"
same_color "$(pixel "$work/question.png" 413 101)" "160 0 0" || fail "no question on screen"
xdotool key s # Save
sleep 0.4
xdotool type --delay 60 undomap
sleep 0.2
xdotool key Return
wait_editor_end "after saving from the close question"
[ -f saves/undomap.map ] || fail "saves/undomap.map was not written"
[ -z "$(ls -A saves/recovery 2>/dev/null)" ] || fail "a recovery copy was left: $(ls saves/recovery)"

# The saved file holds the redone tile.
start_editor
xdotool key ctrl+l
sleep 0.4
xdotool mousemove 512 138 click 1 # the first (only) file of the load dialog
screenshot_when_tile "$work/loaded.png" 10 5 $land
expect_tile "$work/loaded.png" 10 5 $land "loaded tile"
expect_tile "$work/loaded.png" 11 5 $sea "loaded coast"
expect_tile "$work/loaded.png" 12 5 $ocean "loaded untouched tile"
[ "$(caption)" = "Tessaria Map Editor - undomap" ] || fail "caption after loading: $(caption)"
quit_editor
grep -q "Could not" "$work/editor.log" && fail "the editor reported an error"

echo "e2e: 1 passed, 0 failed"
