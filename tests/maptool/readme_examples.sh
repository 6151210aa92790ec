#!/usr/bin/env bash
# Runs the map tool examples of the README exactly as printed: the indented lines of its
# "The map tool" section, in order, from a top folder laid out as a fresh clone is after
# ./tools/run.sh (data/ and build/release/bin/tessaria-maptool), in one shell so that the
# PATH line counts. Each must exit 0, or 1 where the command reports what it found
# (check's problems, diff's differences), and write nothing to stderr.
# Usage: readme_examples.sh <repository top> <path to tessaria-maptool>
set -euo pipefail

top=$(readlink -f "$1")
tool=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "readme examples: FAIL: $*"
    exit 1
}

mkdir -p "$work/top/build/release/bin"
ln -s "$top/data" "$work/top/data"
ln -s "$tool" "$work/top/build/release/bin/tessaria-maptool"

# The section's indented lines without comments and blank lines, a line ending in a
# backslash joined with the next.
awk '/^## /{inside = ($0 == "## The map tool")} inside && /^    /' "$top/README.md" |
    sed 's/^    //' | grep -v '^#' | grep -v '^[[:space:]]*$' |
    sed -e ':a' -e '/\\$/{N;s/\\\n[[:space:]]*/ /;ba' -e '}' >"$work/examples" || true
count=$(wc -l <"$work/examples")
[ "$count" -ge 5 ] || fail "only $count examples found in the README"
grep -q '^tessaria-maptool generate' "$work/examples" || fail "no generate example"

cd "$work/top"
command -v tessaria-maptool >/dev/null && fail "the tool is on the PATH before the README's line"
passed=0
while IFS= read -r line; do
    status=0
    eval "$line" >"$work/out" 2>"$work/err" </dev/null || status=$?
    [ "$status" -le 1 ] || fail "'$line' exited with $status: $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "'$line' wrote to stderr: $(cat "$work/err")"
    passed=$((passed + 1))
done <"$work/examples"
[ -s big.map ] || fail "the generate example wrote no big.map"
[ -s island.png ] || fail "the render example wrote no island.png"

echo "readme examples: $passed passed, 0 failed"
