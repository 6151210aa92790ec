// Tinting the owned tiles row by row, a blit per run of one owner, and marking the cities.
#include "graphics/territory_overlay.hpp"

#include "graphics/draw.hpp"
#include "world/map.hpp"

#include <algorithm>

namespace {

// Tints the visible map tiles in their owners' colours and then paints a square for each city that
// shows. The draw method turns view columns and rows into map ones, joins tiles of equal owner
// along a row into one blit, and takes the pixels from a cached strip per owner. Cities go the
// other way, from map tile to view tile, and come last so that no tint covers them. The strips and
// their size live on between calls, so draw settles the size before it asks for a strip.
const color city_frame(255, 255, 255);

// The view's column c (or row) as a map column, -1 beyond the edge of a map that does not wrap.
int map_column(const map& m, const render_view& v, int c) {
    const int x = v.origin_x + c;
    if (m.x_wrapping())
        return m.wrap_x(x);
    return x >= 0 && x < m.size_x() ? x : -1;
}

int map_row(const map& m, const render_view& v, int r) {
    const int y = v.origin_y + r;
    if (m.y_wrapping())
        return m.wrap_y(y);
    return y >= 0 && y < m.size_y() ? y : -1;
}

// The view's column of map column x, or -1 when it does not show.
int view_column(const map& m, const render_view& v, int x) {
    int c = x - v.origin_x;
    // The remainder of a negative number is negative, hence the second round: on 80 columns with
    // origin 78, column 1 gives -77 and then view column 3. A width of zero would divide by zero.
    if (m.x_wrapping() && m.size_x() > 0)
        c = ((c % m.size_x()) + m.size_x()) % m.size_x();
    return c >= 0 && c < v.cols() ? c : -1;
}

int view_row(const map& m, const render_view& v, int y) {
    int r = y - v.origin_y;
    if (m.y_wrapping() && m.size_y() > 0)
        r = ((r % m.size_y()) + m.size_y()) % m.size_y();
    return r >= 0 && r < v.rows() ? r : -1;
}

} // namespace

// The strip stays owned by the cache. One that could not be made is left empty, so the next call
// tries again.
SDL_Surface* territory_overlay::strip(const SDL_Surface* like, std::size_t civ, const color& c) {
    if (civ >= strips.size()) {
        strips.resize(civ + 1);
        strip_colours.resize(civ + 1);
    }
    if (strips[civ] && strip_colours[civ] != c)
        strips[civ].reset();
    if (!strips[civ]) {
        strip_colours[civ] = c;
        strips[civ].reset(create_surface_like(like, strip_w, strip_h));
        if (!strips[civ])
            return nullptr;
        draw_rect(strips[civ].get(), 0, 0, strip_w, strip_h, c);
        SDL_SetAlpha(strips[civ].get(), SDL_SRCALPHA, tint_alpha);
    }
    return strips[civ].get();
}

void territory_overlay::draw(SDL_Surface* target, const map& m, const render_view& v,
                             const playtest_territory& territory,
                             const std::vector<color>& civ_colours) {
    if (!target || v.tile_w <= 0 || v.tile_h <= 0)
        return;
    const int cols = v.cols(), rows = v.rows();
    // Strips of another size cannot serve: a wider view would run past their end. All are dropped
    // and made again when needed.
    if (strip_w != cols * v.tile_w || strip_h != v.tile_h) {
        strips.clear();
        strip_w = cols * v.tile_w;
        strip_h = v.tile_h;
    }
    // Off the map, outside the grid, unowned and without a colour all become -1, so such tiles
    // join into one run that is skipped.
    auto owner_at = [&](int c, int r) {
        const int x = map_column(m, v, c), y = map_row(m, v, r);
        const int* o = x >= 0 && y >= 0 ? territory.owners.get(x, y) : nullptr;
        return o && *o >= 0 && std::size_t(*o) < civ_colours.size() ? *o : -1;
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols;) {
            const int owner = owner_at(c, r);
            int end = c + 1;
            // Owners 2 2 2 5 stop this at end = 3: one blit three tiles wide.
            while (end < cols && owner_at(end, r) == owner)
                ++end;
            SDL_Surface* s =
                owner >= 0 ? strip(target, std::size_t(owner), civ_colours[std::size_t(owner)])
                           : nullptr;
            if (s) {
                SDL_Rect from = {0, 0, Uint16((end - c) * v.tile_w), Uint16(v.tile_h)};
                SDL_Rect to = {Sint16(v.left + c * v.tile_w), Sint16(v.top + r * v.tile_h), 0, 0};
                SDL_BlitSurface(s, &from, target, &to);
            }
            c = end;
        }
    }
    // A city: a square of half a tile (at least 4 pixels) in its owner's colour, framed white.
    const int side = std::max(4, v.tile_w / 2);
    for (const playtest_city_mark& city : territory.cities) {
        const int c = view_column(m, v, city.tile.x), r = view_row(m, v, city.tile.y);
        if (c < 0 || r < 0)
            continue;
        // Centred in the tile: at width 32 the side is 16 and the offset 8.
        const int x = v.left + c * v.tile_w + (v.tile_w - side) / 2;
        const int y = v.top + r * v.tile_h + (v.tile_h - side) / 2;
        const color inside = city.civ >= 0 && std::size_t(city.civ) < civ_colours.size()
                                 ? civ_colours[std::size_t(city.civ)]
                                 : color(128, 128, 128);
        // The frame is what the smaller inner square leaves uncovered; a side of 4 still keeps 2
        // pixels of colour.
        draw_rect(target, x, y, side, side, city_frame);
        draw_rect(target, x + 1, y + 1, side - 2, side - 2, inside);
    }
}
