// Tile outlines: the sides between a tile of the set and one outside it.
#include "graphics/tile_outline.hpp"

#include "graphics/clip_scope.hpp"
#include "graphics/draw.hpp"
#include "world/map.hpp"

#include <set>

void draw_tile_outline(SDL_Surface* target, const map& m, const render_view& view,
                       const std::vector<coord>& tiles, const color& c) {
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
    for (const coord& t : set) {
        if (!view.in_view(m, t.x, t.y))
            continue;
        const int px = view.tile_x(m, t.x), py = view.tile_y(m, t.y);
        if (!set.count(folded(t.x, t.y - 1)))
            draw_rect(target, px, py, w, 1, c);
        if (!set.count(folded(t.x, t.y + 1)))
            draw_rect(target, px, py + h - 1, w, 1, c);
        if (!set.count(folded(t.x - 1, t.y)))
            draw_rect(target, px, py, 1, h, c);
        if (!set.count(folded(t.x + 1, t.y)))
            draw_rect(target, px + w - 1, py, 1, h, c);
    }
}
