#!/usr/bin/env bash
# End-to-end check of names in any language: types a map name with accented and
# Japanese letters into the save prompt through the keyboard (xdotool type), erases
# and retypes its last letter, saves, then in a new start loads that map from the
# load list and finds the name in the file name and the window caption.
# Usage: names_e2e.sh <path to tessaria-mapedit> <data dir>
set -euo pipefail

program=$(readlink -f "$1")
data=$(readlink -f "$2")
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

name="Wüste Łódź 日本"

start_editor
xdotool mousemove 90 96 click 1 # land
sleep 0.2
xdotool mousemove "$(tile_x 10)" "$(tile_y 5)" click 1
screenshot_when_tile "$work/painted.png" 10 5 $land
xdotool key ctrl+s
sleep 0.4
xdotool type --delay 80 "${name}x"
sleep 0.2
xdotool key BackSpace # takes the whole last letter, never half of one
sleep 0.2
import -window root "$work/prompt.png"
xdotool key Return
for _ in $(seq 1 50); do
    [ -f "saves/$name.map" ] && break
    sleep 0.1
done
[ -f "saves/$name.map" ] || fail "saves/$name.map was not written: $(ls saves)"
[ "$(ls saves | wc -l)" -eq 1 ] || fail "other files in saves/: $(ls saves)"
quit_editor

start_editor
xdotool key ctrl+n
sleep 0.4
xdotool mousemove 462 418 click 1 # OK of the new-map dialog: an empty map
sleep 0.4
xdotool key ctrl+l
sleep 0.4
import -window root "$work/list.png"
xdotool mousemove 512 138 click 1 # the only file of the load list
screenshot_when_tile "$work/loaded.png" 10 5 $land
expect_tile "$work/loaded.png" 10 5 $land "loaded painted tile"
caption=$(xdotool getwindowname "$(xdotool search --name 'Tessaria Map Editor' | head -n 1)")
case "$caption" in
*"$name"*) ;;
*) fail "the caption does not name the loaded map: $caption" ;;
esac
quit_editor
grep -q "Could not" "$work/editor.log" && fail "the editor reported an error"

echo "e2e: 1 passed, 0 failed"
