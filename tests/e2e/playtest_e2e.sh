#!/usr/bin/env bash
# End-to-end check of the play-test: starts the real program under Xvfb, generates a map
# with Ctrl+G, presses Ctrl+P and waits for the panel over the map (the screen then differs
# from the map alone); Escape closes the panel and leaves the map tinted by the territory;
# P takes the tint away, and the map area is the map alone again, unchanged and with nothing
# more to undo than the generation.
# Usage: playtest_e2e.sh <path to tessaria-mapedit> <data dir>
set -euo pipefail

program=$(readlink -f "$1")
data=$(readlink -f "$2")
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

dialog_red="160 0 0"
compare_bin="$(dirname "$convert_bin")/compare"

caption() {
    xprop -id "$(xdotool search --name "Tessaria Map Editor" | head -n 1)" WM_NAME | sed 's/^[^"]*"//;s/"$//'
}

# Pixels that differ between the map areas (right of the 128-pixel sidebar) of two shots.
map_area_difference() {
    "$convert_bin" "$1" -crop "896x768+128+0" +repage "$work/a.png"
    "$convert_bin" "$2" -crop "896x768+128+0" +repage "$work/b.png"
    local d
    d=$("$compare_bin" -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
    echo "${d%% *}"
}

# The panel: 820 pixels wide in the middle of the screen, dialog red at its left margin.
panel_shown() { same_color "$(pixel "$1" 104 384)" "$dialog_red"; }

start_editor
xdotool key ctrl+g
sleep 0.5
xdotool key Tab Tab Tab Tab # X, Y, Wrap X, Wrap Y, then the seed
xdotool key --repeat 12 BackSpace
xdotool type --delay 60 4242
xdotool key Return
for _ in $(seq 1 40); do
    [ "$(caption)" = "Tessaria Map Editor *" ] && break
    sleep 0.25
done
[ "$(caption)" = "Tessaria Map Editor *" ] || fail "caption after generating: $(caption)"
sleep 0.5
import -window root "$work/map.png"
panel_shown "$work/map.png" && fail "dialog red where the panel will be, before the play-test"

xdotool key ctrl+p
shown=""
for _ in $(seq 1 120); do
    import -window root "$work/panel.png"
    if panel_shown "$work/panel.png"; then
        shown=yes
        break
    fi
    sleep 0.25
done
[ -n "$shown" ] || fail "no play-test panel after Ctrl+P"
sleep 0.5
import -window root "$work/panel.png"
differing=$(map_area_difference "$work/map.png" "$work/panel.png")
[ "$differing" -gt 100000 ] 2>/dev/null || fail "the panel changes only $differing pixels of the map area"

xdotool key Escape
sleep 0.8
import -window root "$work/tinted.png"
panel_shown "$work/tinted.png" && fail "the panel stayed after Escape"
differing=$(map_area_difference "$work/map.png" "$work/tinted.png")
[ "$differing" -gt 500 ] 2>/dev/null || fail "no territory over the map: $differing pixels differ"

xdotool key p
sleep 0.8
import -window root "$work/plain.png"
differing=$(map_area_difference "$work/map.png" "$work/plain.png")
[ "$differing" -lt 50 ] 2>/dev/null || fail "the map after P differs from the map before in $differing pixels"
[ "$(caption)" = "Tessaria Map Editor *" ] || fail "caption after the play-test: $(caption)"

# One undo brings back the map before the generation: the play-test added no step.
xdotool key ctrl+z
screenshot_when_tile "$work/undone.png" 0 0 $ocean
expect_tile "$work/undone.png" 13 11 $ocean "after one undo"
[ "$(caption)" = "Tessaria Map Editor" ] || fail "caption after the undo: $(caption)"
quit_editor
grep -q "Could not" "$work/editor.log" && fail "the editor reported an error"

echo "e2e: 1 passed, 0 failed"
