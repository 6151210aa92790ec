// Bresenham's line over whole tiles.
#include "edit/line_tiles.hpp"

#include "world/map.hpp"

#include <cstdlib>

std::vector<coord> line_tiles(coord from, coord to) {
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    std::vector<coord> tiles;
    tiles.reserve(std::size_t(dx - dy + 1));
    // From (0,0) to (3,1), err starts at 3 - 1 = 2 and the tiles are (0,0), (1,0), (2,1), (3,1).
    int err = dx + dy;
    coord c = from;
    for (;;) {
        tiles.push_back(c);
        if (c == to)
            return tiles;
        // Fixed before both tests, so one pass can step diagonally.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            c.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            c.y += sy;
        }
    }
}

namespace {

int nearest(int from, int to, bool wraps, int size) {
    if (!wraps || size <= 0)
        return to;
    // With size 10, from 9 and to 0 give 10, which lies off the map on purpose. A way of exactly
    // half the size is left alone.
    while (to - from > size / 2)
        to -= size;
    while (from - to > size / 2)
        to += size;
    return to;
}

} // namespace

coord nearest_image(const map& m, coord from, coord to) {
    return coord(nearest(from.x, to.x, m.x_wrapping(), m.size_x()),
                 nearest(from.y, to.y, m.y_wrapping(), m.size_y()));
}
