#!/usr/bin/env bash
# Builds the Debian package from a build folder and lists its contents: both
# programs, the data, the sample maps, the desktop entry, the icon and the man
# pages, with the libraries it needs found by dpkg-shlibdeps and the fallback
# font recommended.
# Usage: package_test.sh <build folder>
set -euo pipefail

build=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "package: FAIL: $*"
    exit 1
}

# gzip keeps it quick; a package for use is made with the default compression.
(cd "$build" && cpack -G DEB -B "$work" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip) >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(tail -n 20 "$work/cpack.log")"
deb=$(ls "$work"/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package made"
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for f in ./usr/bin/tessaria-mapedit ./usr/bin/tessaria-maptool \
    ./usr/share/tessaria-mapedit/gfx/city.png ./usr/share/tessaria-mapedit/gfx/DejaVuSans.ttf \
    ./usr/share/tessaria-mapedit/rulesets/default/rules/units.txt \
    ./usr/share/tessaria-mapedit/maps/world_80x60.map \
    ./usr/share/applications/tessaria-mapedit.desktop \
    ./usr/share/icons/hicolor/64x64/apps/tessaria-mapedit.png \
    ./usr/share/man/man1/tessaria-mapedit.1.gz ./usr/share/man/man1/tessaria-maptool.1.gz; do
    grep -qx -- "$f" "$work/contents" || fail "$f is not in the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl1.2 libsdl-image1.2 libsdl-ttf2.0 libboost-iostreams libpng fonts-dejavu-core; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ "$recommends" == *fonts-droid-fallback* ]] || fail "Recommends lacks fonts-droid-fallback: $recommends"
echo "package: $(basename "$deb") passed"
