#!/usr/bin/env bash
# End-to-end check of the stop signals: TERM, INT and HUP sent to the real program
# with unsaved changes write the recovery copy at once (before the scheduled copy
# could be written) and end it with the signal's own status; the next start offers
# the copy, holding the last stroke. Without unsaved changes the program
# ends at once and leaves no copy. A start also removes the save temporaries that
# a killed writer left in saves/.
# Usage: signals_e2e.sh <path to tessaria-mapedit> <data dir>
set -euo pipefail

program=$(readlink -f "$1")
data=$(readlink -f "$2")
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

# A process id that runs no process.
dead_pid() {
    local p=4000000
    while kill -0 "$p" 2>/dev/null; do p=$((p + 1)); done
    echo "$p"
}

copy=saves/recovery/unnamed.map
# A digest of the recovery copy, or "none".
copy_sum() {
    if [ -f "$copy" ]; then md5sum <"$copy"; else echo none; fi
}
now_ms() { date +%s%3N; }

# wait_signalled_end SIG: waits at most 3 s for the end after SIG; sets status
# to the exit status.
wait_signalled_end() {
    for _ in $(seq 1 30); do
        kill -0 "$editor_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$editor_pid" 2>/dev/null && fail "the editor did not end on $1"
    status=0
    wait "$editor_pid" || status=$?
    editor_pid=""
}

mkdir -p saves
stale="saves/.tess-save-$(dead_pid)-abcdef"
for sig in TERM INT HUP; do
    number=$(kill -l "$sig")
    : >"$stale"
    start_editor
    [ -e "$stale" ] && fail "the stale temporary $stale was left at start"
    xdotool mousemove 90 96 click 1 # the land terrain
    sleep 0.2
    # A stroke, and the signal as soon as it shows: the scheduled copy comes 3 s
    # after the last stroke at the earliest, so a copy changed before then, and not
    # before the signal, is the signal's. A pass too slow for that strokes anew.
    painted=""
    for x in $(seq 10 19); do
        before=$(copy_sum)
        stroke_ms=$(now_ms)
        xdotool mousemove "$(tile_x $x)" "$(tile_y 5)" click 1
        screenshot_when_tile "$work/painted.png" $x 5 $land
        if [ $(($(now_ms) - stroke_ms)) -lt 2000 ] && [ "$(copy_sum)" = "$before" ]; then
            kill -s "$sig" "$editor_pid"
            painted=$x
            break
        fi
    done
    [ -n "$painted" ] || fail "$sig: no stroke showed within 2 s in 10 tries"
    for _ in $(seq 1 10); do
        [ "$(copy_sum)" != "$before" ] && break
        sleep 0.1
    done
    [ "$(copy_sum)" != "$before" ] || fail "$sig: no recovery copy within a second"
    [ $(($(now_ms) - stroke_ms)) -lt 3000 ] ||
        fail "$sig: the copy came 3 s after the stroke, as the scheduled one would"
    wait_signalled_end "$sig"
    [ "$status" -eq $((128 + number)) ] || fail "$sig: exit status $status, not $((128 + number))"
    [ -f "$copy" ] || fail "$sig: no recovery copy"

    # The next start offers it; Open brings the painted tile back.
    start_editor
    import -window root "$work/offer.png"
    same_color "$(pixel "$work/offer.png" 413 101)" "160 0 0" || fail "$sig: no recovery offer"
    xdotool key o
    screenshot_when_tile "$work/recovered.png" "$painted" 5 $land
    expect_tile "$work/recovered.png" "$painted" 5 $land "$sig: recovered tile"
    quit_editor_discarding
    [ -z "$(ls -A saves/recovery 2>/dev/null)" ] || fail "$sig: the copy stayed after discarding"
done

# Nothing unsaved: the end comes at once and nothing is written.
for sig in TERM INT HUP; do
    number=$(kill -l "$sig")
    start_editor
    kill -s "$sig" "$editor_pid"
    wait_signalled_end "$sig"
    [ "$status" -eq $((128 + number)) ] || fail "$sig unchanged: exit status $status"
    [ -z "$(ls -A saves/recovery 2>/dev/null)" ] || fail "$sig unchanged: a copy was written"
done
grep -q "Could not" "$work/editor.log" && fail "the editor reported an error"

echo "e2e: 1 passed, 0 failed"
