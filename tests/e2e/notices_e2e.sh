#!/usr/bin/env bash
# End-to-end check of what the editor says on screen: the notice strip along
# the bottom of the map area after a failed load, after a map whose units
# and city were left out and after refused tool actions; the save prompt's reason after a failed and then a
# refused name and its entry with a long name; the new-map dialog's limits;
# the Protect coasts switch; start flags; and the placeholder for a terrain
# image that is missing, with its console note printed once. Screenshots go
# to $NOTICES_SHOTS when it is set, to be looked at.
# Usage: notices_e2e.sh <path to tessaria-mapedit> <data dir> <path to e2e_make_peopled_map>
set -euo pipefail

program=$(readlink -f "$1")
data=$(readlink -f "$2")
maker=$(readlink -f "$3")
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

shots=${NOTICES_SHOTS:-$work/shots}
mkdir -p "$shots"

tile_x() { echo $((128 + 32 * $1 + 16)); }
tile_y() { echo $((32 * $1 + 16)); }

notice_backing="24 24 24"
dialog_red="160 0 0"

# shot NAME: a screenshot of the whole screen into $shots/NAME.png, after the
# editor had time to draw the last input.
shot() {
    sleep 0.5
    import -window root "$shots/$1.png"
}
px() { pixel "$shots/$1.png" "$2" "$3"; }
expect_px() { # expect_px shot x y "r g b" what
    local got
    got=$(px "$1" "$2" "$3")
    same_color "$got" "$4" || fail "$5: pixel ($2, $3) of $1 is $got, expected $4"
}
expect_not_px() {
    local got
    got=$(px "$1" "$2" "$3")
    same_color "$got" "$4" && fail "$5: pixel ($2, $3) of $1 is $got"
    return 0
}
# The notice strip lies along the bottom of the map area, never over the sidebar.
expect_notice() {
    expect_px "$1" 1020 765 "$notice_backing" "$2: the notice strip"
    expect_px "$1" 20 765 "0 0 0" "$2: the sidebar's bottom"
}
expect_no_notice() {
    expect_not_px "$1" 1020 765 "$notice_backing" "$2: no notice"
}

mkdir -p saves
echo "this is not a map" >saves/broken.map
"$maker" || fail "could not write saves/peopled.map"
[ -f saves/peopled.map ] || fail "saves/peopled.map is missing"

# --- notices after loading
start_editor
shot start
expect_no_notice start "at start"
xdotool key ctrl+l
sleep 0.4
xdotool mousemove 512 138 click 1 # broken (files are listed by name)
shot load_failed
expect_notice load_failed "failed load"
grep -q "Could not load map ./saves/broken.map: " "$work/editor.log" || fail "the console message of the failed load"

xdotool key ctrl+l
sleep 0.4
xdotool mousemove 512 162 click 1 # peopled
shot left_out
expect_notice left_out "units and city left out"
expect_px left_out "$(tile_x 10)" "$(tile_y 10)" "$(terrain_pixel 2)" "the loaded map"

# --- the save prompt: a failed save, then a refused name, then a long name
mkdir -p saves/stuck.map
xdotool key ctrl+s
sleep 0.4
xdotool key --repeat 7 --delay 30 BackSpace
xdotool type --delay 40 stuck
xdotool key Return
shot save_failed
expect_px save_failed 414 428 "$dialog_red" "the strip under the prompt"
xdotool key --repeat 5 --delay 30 BackSpace
xdotool type --delay 40 a/b
xdotool key Return
shot save_refused
expect_px save_refused 414 428 "$dialog_red" "the strip under the prompt"
xdotool key --repeat 3 --delay 30 BackSpace
xdotool type --delay 5 "$(printf 'w%.0s' $(seq 1 300))"
shot save_long_name
# Beside the prompt the map shows, as before the prompt opened.
for x in 400 620 700; do
    expect_px save_long_name "$x" 392 "$(px left_out "$x" 392)" "beside the prompt at x $x"
done
xdotool key Escape

# --- the new-map dialog: typing goes to the X box at once, Return is OK
xdotool key ctrl+n
sleep 0.4
xdotool key BackSpace BackSpace 3 9 Return
shot new_map_refused
expect_px new_map_refused 414 438 "$dialog_red" "the strip under the new-map dialog"
xdotool key Tab BackSpace BackSpace 4 5 Tab BackSpace BackSpace 5 0 Return
sleep 0.5
xdotool key ctrl+n
sleep 0.4
xdotool key Escape

# --- Protect coasts: a ticked box and a green button while on
xdotool mousemove 60 640 click 1
shot protect_on
expect_px protect_on 119 636 "40 190 80" "the ticked box"
xdotool mousemove 60 640 click 1
shot protect_off
expect_px protect_off 119 636 "0 0 0" "the empty box"

# --- refused tool actions, each with its reason in the notice
xdotool key ctrl+n
sleep 0.4
xdotool key Return # an empty 80 x 60 map of Deep Ocean
sleep 0.3
expect_notice_after() { # expect_notice_after shot what: the strip shows, then a success clears it
    shot "$1"
    expect_notice "$1" "$2"
}
choose_start_civ() {
    xdotool mousemove 60 576 click 1 # "Start positions"
    sleep 0.4
    xdotool mousemove 512 138 click 1 # the first civilization
    sleep 0.2
}
choose_start_civ
xdotool mousemove "$(tile_x 3)" "$(tile_y 3)" click 1
expect_notice_after refused_start_ocean "start position on Deep Ocean"
xdotool mousemove 58 160 click 1 # Icefield
xdotool mousemove "$(tile_x 5)" "$(tile_y 5)" click 1
choose_start_civ
xdotool mousemove "$(tile_x 5)" "$(tile_y 5)" click 1
expect_notice_after refused_start_icefield "start position on Icefield"
xdotool mousemove 26 224 click 1 # Hills
xdotool mousemove "$(tile_x 7)" "$(tile_y 7)" click 1
xdotool mousemove 90 288 click 1 # Wheat
xdotool mousemove "$(tile_x 7)" "$(tile_y 7)" click 1
expect_notice_after refused_resource "Wheat on Hills"
xdotool mousemove 26 448 click 1 # the river
xdotool mousemove "$(tile_x 12)" "$(tile_y 3)" click 1
expect_notice_after refused_river "a river on Deep Ocean"
xdotool mousemove 90 96 click 1  # Meadow
xdotool mousemove 60 640 click 1 # Protect coasts on
xdotool mousemove "$(tile_x 15)" "$(tile_y 15)" click 1
expect_notice_after refused_protect "land on water with Protect coasts on"
xdotool mousemove 60 640 click 1 # off again
xdotool mousemove "$(tile_x 15)" "$(tile_y 15)" click 1
shot painted_after_refusal
expect_no_notice painted_after_refusal "a successful stroke clears the notice"

# --- a start position: the civilization's flag on the tile
xdotool mousemove 90 96 click 1 # Meadow
xdotool mousemove "$(tile_x 8)" "$(tile_y 8)" click 1
choose_start_civ
xdotool mousemove "$(tile_x 8)" "$(tile_y 8)" click 1
xdotool mousemove 700 700
shot start_flag
expect_not_px start_flag $((128 + 32 * 8 + 16)) $((32 * 8 + 7)) "$(terrain_pixel 2)" "the flag"
quit_editor_discarding

# --- a terrain image that is missing
mountains=$(grep -v '^[[:space:]]*$' rulesets/default/rules/terrain-gfx.txt | sed -n 14p | tr -d '\r' | sed 's/^[[:space:]]*//;s/[[:space:]]*$//')
rm "gfx/$mountains"
start_editor
xdotool mousemove 58 224 click 1 # the placeholder button of the fourteenth terrain
xdotool mousemove "$(tile_x 10)" "$(tile_y 10)" click 1
xdotool mousemove 700 700
shot placeholder
expect_px placeholder $((128 + 32 * 10 + 1)) $((32 * 10 + 1)) "255 0 255" "the placeholder tile"
expect_px placeholder $((128 + 32 * 10 + 9)) $((32 * 10 + 1)) "0 0 0" "the placeholder tile"
expect_px placeholder 43 209 "255 0 255" "the placeholder palette button"
expect_px placeholder "$(tile_x 10)" "$(tile_y 3)" "$(terrain_pixel 0)" "a row above it"
sleep 1
quit_editor_discarding
notes=$(grep -c "Terrain at 13 not loaded" "$work/editor.log" || true)
[ "$notes" -eq 1 ] || fail "the missing terrain was noted $notes times"
grep -q "Unable to blit" "$work/editor.log" && fail "blit failures on the console"

echo "e2e: notices passed"
