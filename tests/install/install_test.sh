#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses what was installed from
# a folder without data: the files are where the desktop looks for them, the
# map tool works on the installed ruleset and art without --data, and the
# editor, started under Xvfb with a fresh HOME, keeps its maps in
# HOME/.local/share/tessaria-mapedit/saves/.
# Usage: install_test.sh <build folder> <repository top>
set -euo pipefail

build=$(readlink -f "$1")
top=$(readlink -f "$2")
data="$top/data"
source "$top/tests/e2e/e2e_lib.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(tail -n 5 "$work/install.log")"
share=share/tessaria-mapedit
for f in bin/tessaria-mapedit bin/tessaria-maptool $share/gfx/city.png $share/gfx/DejaVuSans.ttf \
    $share/rulesets/default/rules/terrain.txt $share/rulesets/default/rules/terrain-gfx.txt \
    share/applications/tessaria-mapedit.desktop share/icons/hicolor/64x64/apps/tessaria-mapedit.png \
    share/man/man1/tessaria-mapedit.1.gz share/man/man1/tessaria-maptool.1.gz; do
    [ -e "$prefix/$f" ] || fail "not installed: $f"
done
samples=("$prefix/$share"/maps/*.map)
[ -f "${samples[0]}" ] || fail "no sample maps in $share/maps/"
desktop-file-validate "$prefix/share/applications/tessaria-mapedit.desktop" ||
    fail "the desktop entry is not valid"
for page in tessaria-mapedit tessaria-maptool; do
    warnings=$(zcat "$prefix/share/man/man1/$page.1.gz" | groff -man -ww -z 2>&1 || true)
    [ -z "$warnings" ] || fail "man page $page: $warnings"
done

# A folder without data, a home without any of the program's folders.
mkdir "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
export HOME="$work/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
tool="$prefix/bin/tessaria-maptool"
SDL_VIDEODRIVER=dummy "$tool" generate --width 40 --height 40 --seed 5 --starts -o made.map ||
    fail "the installed map tool could not generate without --data"
"$tool" check made.map >/dev/null || [ $? -eq 1 ] || fail "the installed map tool could not check"
SDL_VIDEODRIVER=dummy "$tool" render made.map -o made.png --tile 8 ||
    fail "the installed map tool could not render with the installed art"
[ "$("$convert_bin" made.png -format '%w x %h' info:)" = "320 x 320" ] || fail "made.png has the wrong size"
"$tool" info "${samples[0]}" >/dev/null || fail "the sample map $(basename "${samples[0]}") does not load"

# The installed editor, from the empty folder: the user's save folder is made
# with the sample maps in it, and Ctrl+S saves there.
start_xvfb
program="$prefix/bin/tessaria-mapedit"
start_editor
saves="$HOME/.local/share/tessaria-mapedit/saves"
for s in "${samples[@]}"; do
    [ -f "$saves/$(basename "$s")" ] || fail "sample $(basename "$s") not copied to $saves"
done
xdotool mousemove "$(tile_x 3)" "$(tile_y 3)" click 1
sleep 0.3
xdotool key ctrl+s
sleep 0.4
xdotool type --delay 60 "installed"
sleep 0.2
xdotool key Return
for _ in $(seq 1 50); do
    [ -f "$saves/installed.map" ] && break
    sleep 0.1
done
[ -f "$saves/installed.map" ] || fail "installed.map is not in $saves"
quit_editor
[ ! -e "$work/elsewhere/saves" ] || fail "the editor made saves/ in the working folder"
"$tool" info "$saves/installed.map" | grep -q 'size: 80 x 60' || fail "the saved map does not read back"

echo "install: passed"
