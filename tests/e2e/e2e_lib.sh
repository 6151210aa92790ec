# Shared pieces of the end-to-end tests: a scratch copy of the data directory,
# a private Xvfb display, starting the editor (retrying SDL's occasional
# "Couldn't open X11 display"), quitting it, and reading screen pixels and
# map tiles.
# Source it after setting: data (the data directory to copy).

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (tools/setup.sh installs it)"; exit 1; }
done
convert_bin=/usr/bin/convert
[ -x "$convert_bin" ] || convert_bin=$(command -v convert)

work=$(mktemp -d)
xvfb_pid=""
editor_pid=""
e2e_cleanup() {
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
trap e2e_cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "e2e: FAIL: $*"
    [ -f "$work/editor.log" ] && { echo "--- editor output:"; tail -n 40 "$work/editor.log"; }
    exit 1
}

# The data directory without earlier saves, as the working directory.
mkdir "$work/data"
(cd "$data" && tar --exclude=./saves -cf - .) | (cd "$work/data" && tar -xf -)
cd "$work/data"

# Leaks inside libX11 are the library's own; the editor's are still reported.
printf 'leak:libX11.so\nleak:libxcb.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0"
export LANG=C.UTF-8 SDL_AUDIODRIVER=dummy
# The user's folders of the run: no remembered window size from elsewhere, and
# none left behind.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/user-data"
# X11 only: when SDL cannot open the display it would otherwise fall back to a
# text-mode driver and show no window at all.
export SDL_VIDEODRIVER=x11

# The server takes the first free display number itself (by its lock file)
# and tells which, so that runs at the same time never share a display.
# The screen's size: $xvfb_screen, 1024x768x24 unless set before.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1024x768x24}" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 50); do
        if [ -s "$work/display" ]; then
            export DISPLAY=":$(head -n 1 "$work/display")"
            xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        sleep 0.1
    done
    fail "Xvfb did not answer"
}

# start_editor [command...]: starts the command (default: $program) in the
# background and waits for its window. SDL 1.2 now and then fails to open the
# display; such a start is retried. Waits up to $start_timeout seconds (the
# start command may build first).
start_timeout=${start_timeout:-10}
start_editor() {
    local cmd=("$@")
    [ ${#cmd[@]} -gt 0 ] || cmd=("$program")
    for attempt in 1 2 3 4 5; do
        "${cmd[@]}" >"$work/editor.log" 2>&1 &
        editor_pid=$!
        local waited=0
        while [ "$waited" -lt $((start_timeout * 10)) ]; do
            if xdotool search --name "Tessaria Map Editor" >/dev/null 2>&1; then
                sleep 1 # let it draw its first frames before input arrives
                return 0
            fi
            if ! kill -0 "$editor_pid" 2>/dev/null; then
                wait "$editor_pid" 2>/dev/null || true
                editor_pid=""
                grep -qE "Couldn't open X11 display|No available video device" "$work/editor.log" &&
                    continue 2
                fail "the editor ended before showing its window"
            fi
            sleep 0.1
            waited=$((waited + 1))
        done
        fail "the editor window did not appear"
    done
    fail "SDL could not open the display in 5 attempts"
}

# Waits for the editor to end by itself and checks its exit status.
wait_editor_end() {
    local status=0
    for _ in $(seq 1 100); do
        kill -0 "$editor_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$editor_pid" 2>/dev/null && fail "the editor did not end: $1"
    wait "$editor_pid" || status=$?
    editor_pid=""
    [ "$status" -eq 0 ] || fail "exit status $status"
}

quit_editor() {
    xdotool key q
    sleep 0.4
    xdotool key y
    wait_editor_end "after q and y"
}

# With unsaved changes q asks whether to save them; d discards them and quits.
quit_editor_discarding() {
    xdotool key q
    sleep 0.4
    xdotool key d
    wait_editor_end "after q and d"
}

# save_as NAME [tenths]: Ctrl+S, types NAME, Return, and waits (at most
# tenths of a second, 50 by default) for saves/NAME.map.
save_as() {
    xdotool key ctrl+s
    sleep 0.4
    xdotool type --delay 60 "$1"
    sleep 0.2
    xdotool key Return
    for _ in $(seq 1 "${2:-50}"); do
        # Written, and taken by the editor: its caption names the map without the
        # unsaved mark (a save in the background ends on the editor's next pass).
        if [ -f "saves/$1.map" ] && xdotool search --name "Tessaria Map Editor - $1\$" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    fail "saves/$1.map was not written"
}

# "r g b" of a pixel of an image file.
pixel() {
    "$convert_bin" "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

same_color() { # same_color "r g b" "r g b": within 2 per channel
    local a=($1) b=($2)
    for i in 0 1 2; do
        local d=$((a[i] - b[i]))
        [ "${d#-}" -le 2 ] || return 1
    done
}

# The centre colour of terrain image number $1 of the default ruleset.
terrain_pixel() {
    local file
    file=$(grep -v '^[[:space:]]*$' rulesets/default/rules/terrain-gfx.txt | sed -n "$(($1 + 1))p" | tr -d '\r' | sed 's/^[[:space:]]*//;s/[[:space:]]*$//')
    pixel "gfx/$file" 16 16
}

# Terrains of the default ruleset: the third palette button is land.
land=2
ocean=0
sea=1

# Screen pixel of the centre of map tile (x, y) with the view at (0, 0).
tile_x() { echo $((128 + 32 * $1 + 16)); }
tile_y() { echo $((32 * $1 + 16)); }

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
