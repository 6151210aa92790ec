// Copying, turning, pasting and clearing rectangles of tiles.
#include "world/map_region.hpp"

#include "world/map.hpp"
#include "world/neighbours.hpp"
#include "world/tile_moves.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

// One axis of region_on_map: the first tile and the length on a side of size side.
void clip_axis(bool wrap, int side, int& start, int& length) {
    // The cap on the length keeps a tile from being listed twice; swap_area relies on that, since
    // a second swap would undo the first. With side 100, start -3 and length 5 become 97 and 5,
    // covering 97, 98, 99, 0 and 1.
    if (wrap) {
        start = floor_mod(start, side);
        length = std::min(length, side);
        return;
    }
    // The end is taken from the start as given, before that is raised to 0: side 100, start -3 and
    // length 5 give end 2, start 0 and length 2. A start of 120 gives a negative difference, held
    // at 0.
    const int end = std::min(start + length, side);
    start = std::max(start, 0);
    length = std::max(end - start, 0);
}

// The clipboard's tiles and starts moved inside it.
void move_clipboard(map_clipboard& c, const tile_move& move) {
    // Both lines use the same move, so each start stays on the tile it was copied with.
    c.tiles = moved_layers(c.tiles, move, tile_values());
    c.starts = moved_starts(c.starts, move, nullptr);
}

bool inside(const tile_rect& r, coord c) {
    return c.x >= r.x && c.x < r.x + r.w && c.y >= r.y && c.y < r.y + r.h;
}

// Whether map tile t (folded) lies in area.
bool in_area(const map& m, const tile_rect& area, coord t) {
    // Folding the offset, not just the tile, finds tiles past the seam: with 100 columns and an
    // area of width 4 at 98, tile 1 gives -97, folded to 3, which is inside. Without wrapping, a
    // tile left of the area keeps its negative offset and is rejected.
    const int dx = m.x_wrapping() ? floor_mod(t.x - area.x, m.size_x()) : t.x - area.x;
    const int dy = m.y_wrapping() ? floor_mod(t.y - area.y, m.size_y()) : t.y - area.y;
    return inside(tile_rect{0, 0, area.w, area.h}, coord(dx, dy));
}

tile_values values_on(const map& m, int x, int y) {
    return tile_values{m.get_terrain(x, y), m.get_land_owner(x, y), m.get_improvements(x, y),
                       m.get_resource(x, y), m.has_river(x, y)};
}

// The area's tiles as they are on m.
tile_layers read_area(const map& m, const tile_rect& area) {
    return rearranged(
        m, area.w, area.h,
        [&](int i, int j) { return coord(m.wrap_x(area.x + i), m.wrap_y(area.y + j)); },
        tile_values());
}

// Swaps the area's values on m with held. A large area is written straight into the grids
// and the owned land counted anew once; a small one through the map's setters, which keep
// the count tile by tile.
void swap_area(map& m, const tile_rect& area, tile_layers& held) {
    // Large means at least a sixteenth of the map: on 100 by 80 tiles, from 500 tiles on.
    const bool large = std::size_t(area.w) * std::size_t(area.h) * 16 >= m.terrain.cells();
    for (int j = 0; j < area.h; ++j)
        for (int i = 0; i < area.w; ++i) {
            const int x = m.wrap_x(area.x + i);
            const int y = m.wrap_y(area.y + j);
            // The held values must be copied out first, because the next line overwrites their
            // slot with the map's.
            const tile_values v = held.at(i, j);
            held.put(i, j, values_on(m, x, y));
            if (large) {
                m.terrain.set(x, y, v.terrain);
                m.land_map.set(x, y, v.owner);
            } else {
                m.set_terrain(x, y, v.terrain);
                m.set_land_owner(v.owner, x, y);
            }
            // Improvements, resources and rivers play no part in the owned land count, so both
            // paths write them directly.
            m.improv_map.set(x, y, v.improvements);
            m.res_map.set(x, y, v.resource);
            m.river.set(x, y, v.river);
        }
    if (large)
        m.recount_land();
}

// The starts of m outside area.
std::map<int, coord> starts_outside(const map& m, const tile_rect& area) {
    std::map<int, coord> out;
    for (const auto& s : m.start_positions)
        if (!in_area(m, area, s.second))
            out.insert(s);
    return out;
}

region_edit refused(const std::string& why) {
    region_edit e;
    e.refusal = why;
    return e;
}

// The ocean tiles outside area next to land on its border, each once, in row order.
std::vector<coord> coast_around(const map& m, const region_edit& e) {
    // One ocean tile can touch several border tiles; the set keeps it once.
    std::set<coord> coast;
    const tile_rect& a = e.area;
    for (int j = 0; j < a.h; ++j)
        for (int i = 0; i < a.w; ++i) {
            // The neighbours of an inner tile all lie in the area, so only the border can reach
            // outside.
            const bool border = i == 0 || j == 0 || i == a.w - 1 || j == a.h - 1;
            // The held values are the ones about to be written only while the edit is not applied,
            // so this has to run before apply_region_edit.
            if (!border || m.resconf.is_water(e.held.at(i, j).terrain))
                continue;
            for (const coord& d : eight_neighbours) {
                const coord t(m.wrap_x(a.x + i + d.x), m.wrap_y(a.y + j + d.y));
                if (!in_area(m, a, t) && m.resconf.is_ocean(m.get_terrain(t.x, t.y)))
                    coast.insert(t);
            }
        }
    std::vector<coord> out(coast.begin(), coast.end());
    std::sort(out.begin(), out.end(), [](const coord& p, const coord& q) {
        return p.y < q.y || (p.y == q.y && p.x < q.x);
    });
    return out;
}

} // namespace

tile_rect rect_between(const map& m, coord a, coord b) {
    // The 1 counts both end tiles: a drag from column 98 to 103 is 6 wide, and on a wrapping map
    // of 100 columns covers 98, 99 and 0 to 3.
    const tile_rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x) + 1,
                      std::abs(a.y - b.y) + 1};
    return region_on_map(m, r);
}

tile_rect whole_map(const map& m) {
    return tile_rect{0, 0, m.size_x(), m.size_y()};
}

tile_rect region_on_map(const map& m, const tile_rect& r) {
    tile_rect out = r;
    // Returning here also keeps a side of 0 from reaching the folding in clip_axis.
    if (r.empty() || m.size_x() < 1 || m.size_y() < 1)
        return tile_rect{0, 0, 0, 0};
    clip_axis(m.x_wrapping(), m.size_x(), out.x, out.w);
    clip_axis(m.y_wrapping(), m.size_y(), out.y, out.h);
    // One axis may be cut to nothing while the other keeps its length; every empty result becomes
    // the same zero rectangle.
    return out.empty() ? tile_rect{0, 0, 0, 0} : out;
}

map_clipboard copy_region(const map& m, const tile_rect& r) {
    map_clipboard c;
    const tile_rect area = region_on_map(m, r);
    c.tiles = read_area(m, area);
    // Starts are stored relative to the area's corner. The folding matters across the seam; on an
    // axis without wrapping the offset is already within the side and stays as it is.
    for (const auto& s : m.start_positions)
        if (in_area(m, area, s.second))
            c.starts.emplace(s.first, coord(floor_mod(s.second.x - area.x, m.size_x()),
                                            floor_mod(s.second.y - area.y, m.size_y())));
    return c;
}

void flip_clipboard_x(map_clipboard& c) {
    move_clipboard(c, tile_move::flip_x(c.size_x(), c.size_y()));
}

void flip_clipboard_y(map_clipboard& c) {
    move_clipboard(c, tile_move::flip_y(c.size_x(), c.size_y()));
}

void turn_clipboard(map_clipboard& c) {
    // Width and height change places, so each turn is built from the current size: in a 3 by 2
    // clipboard tile (2, 0) goes to (1, 2) of a 2 by 3 one.
    move_clipboard(c, tile_move::turn(c.size_x(), c.size_y(), 1));
}

region_edit paste_region(const map& m, const map_clipboard& c, coord at) {
    if (c.empty())
        return refused("the clipboard is empty");
    // This is tested before any cutting, so a clipboard that is too large is refused even where
    // its overhang would be dropped at an edge.
    if (c.size_x() > m.size_x() || c.size_y() > m.size_y())
        return refused("the clipboard is larger than the map");
    region_edit e;
    e.area = region_on_map(m, tile_rect{at.x, at.y, c.size_x(), c.size_y()});
    if (e.area.empty())
        return refused("the paste lies off the map");
    // Where the area's top-left tile lies in the clipboard: past the tiles cut off at a
    // non-wrapping top or left edge.
    const int i0 = m.x_wrapping() ? 0 : e.area.x - at.x;
    // Pasting 5 rows at -2 without wrapping gives area.y 0 and j0 2, so clipboard rows 2 to 4 land
    // on map rows 0 to 2. With wrapping the top is folded and nothing is cut, so the difference
    // would be no offset.
    const int j0 = m.y_wrapping() ? 0 : e.area.y - at.y;
    e.held = rearranged(
        c.tiles, e.area.w, e.area.h, [&](int i, int j) { return coord(i0 + i, j0 + j); },
        tile_values());
    // The clipboard's starts are written over this table, so a civilization starting elsewhere
    // moves. A start on a cut-off tile is skipped, and its civilization keeps only a start outside
    // the area, if it has one.
    e.held_starts = starts_outside(m, e.area);
    for (const auto& s : c.starts) {
        const coord inside_area(s.second.x - i0, s.second.y - j0);
        if (inside(tile_rect{0, 0, e.area.w, e.area.h}, inside_area))
            e.held_starts[s.first] =
                coord(m.wrap_x(e.area.x + inside_area.x), m.wrap_y(e.area.y + inside_area.y));
    }
    e.coast_tiles = coast_around(m, e);
    return e;
}

region_edit clear_region(const map& m, const tile_rect& r) {
    region_edit e;
    e.area = region_on_map(m, r);
    if (e.area.empty())
        return refused("the rectangle lies off the map");
    // Owner, improvements and the other layers are replaced along with the terrain, since the
    // whole tile value is swapped in.
    e.held = tile_layers(e.area.w, e.area.h, new_map_ocean(m));
    e.held_starts = starts_outside(m, e.area);
    return e;
}

void apply_region_edit(map& m, region_edit& e) {
    if (e.done() && !e.applied) {
        swap_area(m, e.area, e.held);
        // The whole table is exchanged, so edits that overlap or touch starts must be reverted in
        // the opposite order to their applying; a start changed in between leaves the map with the
        // revert.
        std::swap(m.start_positions, e.held_starts);
        e.applied = true;
    }
}

void revert_region_edit(map& m, region_edit& e) {
    if (e.done() && e.applied) {
        swap_area(m, e.area, e.held);
        std::swap(m.start_positions, e.held_starts);
        e.applied = false;
    }
}
