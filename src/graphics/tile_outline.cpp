// Tile outlines: the sides between a tile of the set and one outside it.
#include "graphics/tile_outline.hpp"

#include "graphics/clip_scope.hpp"
#include "graphics/draw.hpp"
#include "world/map.hpp"

#include <set>

void draw_tile_outline(SDL_Surface* target, const map& m, const render_view& view,
                       const std::vector<coord>& tiles, const color& c, const color& inner) {
    if (!target || tiles.empty())
        return;
    auto folded = [&m](int x, int y) { return coord(m.wrap_x(x), m.wrap_y(y)); };
    std::set<coord> set;
    for (const coord& t : tiles) {
        const coord f = folded(t.x, t.y);
        if (f.x >= 0 && f.y >= 0 && f.x < m.size_x() && f.y < m.size_y())
            set.insert(f);
    }
    clip_scope clip(target, view.left, view.top, view.width, view.height);
    const int w = view.tile_w, h = view.tile_h;
    const bool lined = w >= 8 && h >= 8;
    // Side s of a tile at (px, py), d pixels in from its edge, in colour k.
    auto side = [&](int s, int px, int py, int d, const color& k) {
        switch (s) {
        case 0: // top
            draw_rect(target, px, py + d, w, 1, k);
            break;
        case 1: // bottom
            draw_rect(target, px, py + h - 1 - d, w, 1, k);
            break;
        case 2: // left
            draw_rect(target, px + d, py, 1, h, k);
            break;
        default: // right
            draw_rect(target, px + w - 1 - d, py, 1, h, k);
            break;
        }
    };
    for (const coord& t : set) {
        if (!view.in_view(m, t.x, t.y))
            continue;
        const int px = view.tile_x(m, t.x), py = view.tile_y(m, t.y);
        const coord next[4] = {folded(t.x, t.y - 1), folded(t.x, t.y + 1), folded(t.x - 1, t.y),
                               folded(t.x + 1, t.y)};
        bool open[4];
        for (int s = 0; s < 4; ++s)
            open[s] = !set.count(next[s]);
        // The inner lines first: where two sides meet, the outer line wins.
        for (int s = 0; s < 4 && lined; ++s)
            if (open[s])
                side(s, px, py, 1, inner);
        for (int s = 0; s < 4; ++s)
            if (open[s])
                side(s, px, py, 0, c);
    }
}
