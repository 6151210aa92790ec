#!/usr/bin/env bash
# End-to-end check of generating and checking a map: starts the real program
# under Xvfb, opens the generate dialog with Ctrl+G, tabs to the seed, types
# one and accepts with Return; saves the map and compares the file byte for
# byte with what `tessaria-maptool generate` makes from the same seed; opens
# the check dialog with Ctrl+K, looks for the balance bar in the first
# civilization's colour, chooses the first problem with Return and compares
# the map area with the tool's picture of the map at the view that centres
# the problem's tile; undoes the generation with Ctrl+Z.
# Usage: generate_e2e.sh <path to tessaria-mapedit> <data dir> <path to tessaria-maptool>
set -euo pipefail

program=$(readlink -f "$1")
data=$(readlink -f "$2")
maptool=$(readlink -f "$3")
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

seed=4242
dialog_red="160 0 0"

caption() {
    xprop -id "$(xdotool search --name "Tessaria Map Editor" | head -n 1)" WM_NAME | sed 's/^[^"]*"//;s/"$//'
}

# wait_for CONDITION...: retries the command for up to 10 s.
wait_for() {
    for _ in $(seq 1 40); do
        "$@" && return 0
        sleep 0.25
    done
    return 1
}

caption_is() { [ "$(caption)" = "$1" ]; }

start_editor
xdotool key ctrl+g
sleep 0.5
import -window root "$work/dialog.png"
# The dialog, 560 by 212, in the middle of the screen.
same_color "$(pixel "$work/dialog.png" 353 279)" "$dialog_red" || fail "no generate dialog on screen"
xdotool key Tab Tab Tab Tab # X, Y, Wrap X, Wrap Y, then the seed
xdotool key --repeat 12 BackSpace
xdotool type --delay 60 "$seed"
xdotool key Return
wait_for caption_is "Tessaria Map Editor *" || fail "caption after generating: $(caption)"

xdotool key ctrl+s
sleep 0.4
xdotool type --delay 60 genmap
xdotool key Return
wait_for test -f saves/genmap.map || fail "saves/genmap.map was not written"
wait_for caption_is "Tessaria Map Editor - genmap" || fail "caption after saving: $(caption)"

"$maptool" generate --data . --width 80 --height 60 --wrap-x --seed "$seed" --starts \
    -o "$work/tool.map" >"$work/tool.log" 2>&1 || fail "the map tool did not generate: $(cat "$work/tool.log")"
cmp saves/genmap.map "$work/tool.map" || fail "the editor's map differs from the map tool's for seed $seed"

"$maptool" check --data . saves/genmap.map >"$work/check.txt" || true
first=$(head -n 1 "$work/check.txt")
problem_x=${first%%,*}
rest=${first#*,}
problem_y=${rest%%:*}
[ "$problem_x" -ge 0 ] 2>/dev/null || fail "seed $seed: the first problem has no tile: $first"

xdotool key ctrl+k
sleep 0.8
import -window root "$work/check.png"
# The check dialog, 520 wide, 40 pixels from the top; the first bar 110
# pixels in and 58 down, in the first civilization's colour.
same_color "$(pixel "$work/check.png" 253 41)" "$dialog_red" || fail "no check dialog on screen"
civ_color=$(grep -v '^[[:space:]]*#' rulesets/default/rules/civs.txt | grep -v '^[[:space:]]*$' | head -n 1 | awk '{print $2, $3, $4}')
same_color "$(pixel "$work/check.png" $((252 + 112)) $((40 + 58 + 8)))" "$civ_color" ||
    fail "the first balance bar is not in the colour $civ_color"

xdotool key Return # the first problem
sleep 0.8
import -window root "$work/beside.png"
# The dialog stays, moved to the right edge, 8 pixels from it.
same_color "$(pixel "$work/beside.png" 497 41)" "$dialog_red" || fail "the check dialog did not stay at the right"
xdotool key Escape
sleep 0.8
import -window root "$work/centred.png"
same_color "$(pixel "$work/centred.png" 497 41)" "$dialog_red" && fail "the check dialog did not close"

# The view that put the problem's tile in the middle of the map area left of
# the dialog (its column 5 of 28, row 12 of 24): columns wrap, rows stop at
# the map's edges.
view_x=$(((problem_x - 5 + 80) % 80))
view_y=$((problem_y - 12))
[ "$view_y" -lt 0 ] && view_y=0
[ "$view_y" -gt 36 ] && view_y=36
"$maptool" render --data . saves/genmap.map -o "$work/whole.png" >"$work/render.log" 2>&1 ||
    fail "the map tool did not render: $(cat "$work/render.log")"
"$convert_bin" "$work/whole.png" "$work/whole.png" +append \
    -crop "896x768+$((view_x * 32))+$((view_y * 32))" +repage "$work/expected.png"
"$convert_bin" "$work/centred.png" -crop "896x768+128+0" +repage "$work/shown.png"
differing=$("$(dirname "$convert_bin")/compare" -metric AE "$work/expected.png" "$work/shown.png" null: 2>&1 || true)
[ "${differing%% *}" -lt 2000 ] 2>/dev/null ||
    fail "the map area after choosing ($problem_x, $problem_y) is not the map at ($view_x, $view_y): $differing pixels differ"

xdotool key ctrl+z
screenshot_when_tile "$work/undone.png" 0 0 $ocean
for t in "0 0" "13 11" "27 23"; do
    expect_tile "$work/undone.png" $t $ocean "after undoing the generation"
done
quit_editor_discarding
grep -q "Could not" "$work/editor.log" && fail "the editor reported an error"

echo "e2e: 1 passed, 0 failed"
