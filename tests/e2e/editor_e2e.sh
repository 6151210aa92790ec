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
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (tools/setup.sh installs it)"; exit 1; }
done
convert_bin=/usr/bin/convert
[ -x "$convert_bin" ] || convert_bin=$(command -v convert)

work=$(mktemp -d)
xvfb_pid=""
editor_pid=""
cleanup() {
    if [ -n "$editor_pid" ] && kill -0 "$editor_pid" 2>/dev/null; then
        kill "$editor_pid" 2>/dev/null || true
        wait "$editor_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "e2e: FAIL: $*"
    [ -f "$work/editor.log" ] && { echo "--- editor output:"; tail -n 40 "$work/editor.log"; }
    exit 1
}

# The data directory without earlier saves.
mkdir "$work/data"
(cd "$data" && tar --exclude=./saves -cf - .) | (cd "$work/data" && tar -xf -)
cd "$work/data"

# Leaks inside libX11 are the library's own; the editor's are still reported.
printf 'leak:libX11.so\nleak:libxcb.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0"
export LANG=C.UTF-8 SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

display=""
for n in $(seq 90 160); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || fail "no free display number"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 1 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done

start_editor() {
    "$program" >"$work/editor.log" 2>&1 &
    editor_pid=$!
    for _ in $(seq 1 100); do
        if xdotool search --name "Tessaria Map Editor" >/dev/null 2>&1; then
            sleep 1 # let it draw its first frames before input arrives
            return 0
        fi
        kill -0 "$editor_pid" 2>/dev/null || fail "the editor ended before showing its window"
        sleep 0.1
    done
    fail "the editor window did not appear"
}

quit_editor() {
    xdotool key q
    sleep 0.4
    xdotool key y
    local status=0
    for _ in $(seq 1 100); do
        kill -0 "$editor_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$editor_pid" 2>/dev/null && fail "the editor did not end after q and y"
    wait "$editor_pid" || status=$?
    editor_pid=""
    [ "$status" -eq 0 ] || fail "exit status $status"
}

# Screen pixel of the centre of map tile (x, y) with the view at (0, 0).
tile_x() { echo $((128 + 32 * $1 + 16)); }
tile_y() { echo $((32 * $1 + 16)); }

# "r g b" of a pixel of an image file.
pixel() {
    "$convert_bin" "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# The centre colour of terrain image number $1 of the default ruleset.
terrain_pixel() {
    local file
    file=$(grep -v '^[[:space:]]*$' rulesets/default/rules/terrain-gfx.txt | sed -n "$(($1 + 1))p" | tr -d '\r' | sed 's/^[[:space:]]*//;s/[[:space:]]*$//')
    pixel "gfx/$file" 16 16
}

same_color() { # same_color "r g b" "r g b": within 2 per channel
    local a=($1) b=($2)
    for i in 0 1 2; do
        local d=$((a[i] - b[i]))
        [ "${d#-}" -le 2 ] || return 1
    done
}

expect_tile() { # expect_tile shot x y terrain what
    local got want
    got=$(pixel "$1" "$(tile_x "$2")" "$(tile_y "$3")")
    want=$(terrain_pixel "$4")
    same_color "$got" "$want" || fail "$5: tile ($2, $3) shows $got, expected $want"
}

# Takes screenshots into $1 until tile ($2, $3) shows terrain $4 (events are
# handled in order, but a slow build may need a while to draw), at most 10 s.
screenshot_when_tile() {
    local want
    want=$(terrain_pixel "$4")
    for _ in $(seq 1 40); do
        import -window root "$1"
        same_color "$(pixel "$1" "$(tile_x "$2")" "$(tile_y "$3")")" "$want" && return 0
        sleep 0.25
    done
    return 0 # the checks that follow report what is shown
}

land=2 # the third palette button: a land terrain of the default ruleset
ocean=0
sea=1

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

xdotool key ctrl+s
sleep 0.4
xdotool type --delay 60 e2emap
sleep 0.2
xdotool key Return
for _ in $(seq 1 50); do
    [ -f saves/e2emap.map ] && break
    sleep 0.1
done
quit_editor
[ -f saves/e2emap.map ] || fail "saves/e2emap.map was not written"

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
