// Road, river, irrigation and mine overlays of the default art. Road and river
// pieces colour each pixel by its position alone, so pieces overlapping near
// the centre of a tile paint identical pixels and show no seams; at the tile
// edge they are cut square where the neighbour's piece continues.
#include "overlay_art.hpp"

#include "art_util.hpp"

#include <cmath>
#include <vector>

namespace gfxgen {

namespace {

const double centre = tile / 2.0;
const double pi = 3.14159265358979;

rgba road_colour(int x, int y) {
    const double h = hash01(x, y, 4711);
    if (h < 0.18)
        return rgba(78, 48, 30);
    if (h > 0.86)
        return rgba(136, 96, 62);
    return rgba(104, 66, 40);
}

rgba river_colour(int x, int y) {
    const double h = hash01(x, y, 8191);
    if (h > 0.85)
        return rgba(110, 170, 246);
    return rgba(44, 104, 222);
}

// Points within r of a polyline.
shape band(std::vector<std::pair<double, double>> pts, double r) {
    return [pts, r](double x, double y) {
        for (std::size_t i = 0; i + 1 < pts.size(); ++i)
            if (capsule(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, r)(x, y))
                return true;
        return false;
    };
}

} // namespace

canvas road_image(int dx, int dy) {
    canvas c(tile, tile);
    const double half_width = dx != 0 && dy != 0 ? 2.4 : 2.0;
    // Past the edge, so the canvas border cuts the road square.
    const double reach = centre * 1.25;
    const shape piece = dx == 0 && dy == 0 ? disc(centre, centre, 3)
                                           : capsule(centre, centre, centre + dx * reach,
                                                     centre + dy * reach, half_width);
    c.paint_with(piece, road_colour, true);
    return c;
}

canvas river_image(int dx, int dy) {
    canvas c(tile, tile);
    if (dx == 0 && dy == 0) {
        c.paint_with(ellipse(centre, centre, 6.5, 4.5), river_colour, true);
        c.paint(ellipse(centre - 1.5, centre - 1.5, 3, 1.2), rgba(150, 196, 250), true);
        return c;
    }
    // A gentle bend that starts at the centre and meets the edge's midpoint
    // head-on, continued straight past the edge.
    std::vector<std::pair<double, double>> pts;
    const double nx = -dy, ny = dx;
    for (int k = 0; k <= 24; ++k) {
        const double t = k / 24.0;
        const double off = 1.6 * std::sin(2 * pi * t) * (1 - t);
        pts.emplace_back(centre + dx * centre * t + nx * off, centre + dy * centre * t + ny * off);
    }
    pts.emplace_back(centre + dx * centre * 1.3, centre + dy * centre * 1.3);
    c.paint_with(band(pts, 1.9), river_colour, true);
    return c;
}

// Water ditches across the whole tile, so that neighbouring irrigated tiles
// form continuous field strips, with rows of crops between them.
canvas irrigation_image() {
    canvas c(tile, tile);
    const rgba water(84, 156, 240), bank(60, 44, 28, 110), crop(44, 110, 30, 210);
    for (int y : {4, 15, 26}) {
        c.paint(box(0, y + 1, tile, y + 2), bank);
        c.paint(box(0, y, tile, y + 1), water);
    }
    for (int y : {9, 20, 31})
        for (int x = 1; x < tile; x += 4) {
            c.set(x, y, crop);
            c.set(x + 1, y, crop);
            c.set(x + 1, y - 1, crop);
        }
    return c;
}

canvas mine_image() {
    canvas c(tile, tile);
    const rgba spoil(112, 100, 90), beam(150, 104, 58);
    c.paint(minus(ellipse(10, 29, 9, 9), box(-99, 29, 99, 99)), spoil);
    c.paint(minus(ellipse(8, 29, 4.5, 5), box(-99, 29, 99, 99)), rgba(14, 12, 12));
    c.paint(box(3, 23, 4.5, 29), beam);
    c.paint(box(11.5, 23, 13, 29), beam);
    c.paint(box(2.5, 22, 13.5, 23.5), beam);
    c.paint(disc(16.5, 27.5, 1.4), shade(spoil, 0.25));
    c.paint(disc(14.8, 22.8, 1.0), shade(spoil, 0.3));
    c.outline();
    return c;
}

} // namespace gfxgen
