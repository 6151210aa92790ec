// Rectangles of tiles: copying across the seam, flipping and turning the clipboard against a
// per-tile loop, pasting across the seam and over a non-wrapping edge, the starts a paste
// moves, the coast tiles around it, clearing, and applying and reverting exactly.
#include "world/map_region.hpp"

#include "land_scan.hpp"
#include "layered_map.hpp"
#include "small_rules.hpp"
#include "world/map.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using tess_test::land_counts_match;
using tess_test::layered_map;
using tess_test::map_difference;

namespace {

map sample(int w = 40, int h = 40, unsigned seed = 17) {
    map m = layered_map(w, h, seed, small_rules::terrain(), small_rules::resources());
    m.set_x_wrap(true);
    m.set_y_wrap(false);
    return m;
}

tile_values values_on(const map& m, int x, int y) {
    return tile_values{m.get_terrain(x, y), m.get_land_owner(x, y), m.get_improvements(x, y),
                       m.get_resource(x, y), m.has_river(x, y)};
}

TEST(map_region, rectangles_are_cut_at_edges_and_folded_over_the_seam) {
    const map m = sample();
    EXPECT_EQ(rect_between(m, coord(42, 8), coord(37, 5)), (tile_rect{37, 5, 6, 4}));
    EXPECT_EQ(rect_between(m, coord(3, 38), coord(5, 45)), (tile_rect{3, 38, 3, 2}));
    EXPECT_EQ(region_on_map(m, tile_rect{-5, -3, 100, 10}), (tile_rect{35, 0, 40, 7}));
    EXPECT_TRUE(region_on_map(m, tile_rect{0, 40, 5, 5}).empty());
    EXPECT_EQ(whole_map(m), (tile_rect{0, 0, 40, 40}));
}

TEST(map_region, copy_takes_every_layer_and_the_starts_inside_across_the_seam) {
    map m = sample();
    m.start_positions = {{0, coord(38, 6)}, {1, coord(1, 7)}, {2, coord(10, 6)}};
    const map_clipboard c = copy_region(m, rect_between(m, coord(37, 5), coord(42, 8)));
    ASSERT_EQ(c.size_x(), 6);
    ASSERT_EQ(c.size_y(), 4);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 6; ++i)
            ASSERT_EQ(c.tiles.at(i, j), values_on(m, (37 + i) % 40, 5 + j)) << i << "," << j;
    const std::map<int, coord> starts = {{0, coord(1, 1)}, {1, coord(4, 2)}};
    EXPECT_EQ(c.starts, starts);
}

TEST(map_region, flips_and_turns_move_the_clipboard_tile_by_tile) {
    map m = sample();
    m.start_positions = {{3, coord(11, 21)}};
    const map_clipboard c = copy_region(m, tile_rect{10, 20, 5, 3});
    const int w = 5, h = 3;
    const struct case_ {
        const char* what;
        std::function<void(map_clipboard&)> apply;
        int w, h;
        std::function<coord(coord)> where; // where tile (x, y) of c lands
    } cases[] = {
        {"flip x", flip_clipboard_x, w, h, [&](coord p) { return coord(w - 1 - p.x, p.y); }},
        {"flip y", flip_clipboard_y, w, h, [&](coord p) { return coord(p.x, h - 1 - p.y); }},
        {"turn", turn_clipboard, h, w, [&](coord p) { return coord(h - 1 - p.y, p.x); }},
        {"turn twice",
         [](map_clipboard& k) {
             turn_clipboard(k);
             turn_clipboard(k);
         },
         w, h, [&](coord p) { return coord(w - 1 - p.x, h - 1 - p.y); }},
    };
    for (const case_& k : cases) {
        SCOPED_TRACE(k.what);
        map_clipboard moved = c;
        k.apply(moved);
        ASSERT_EQ(moved.size_x(), k.w);
        ASSERT_EQ(moved.size_y(), k.h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const coord p = k.where(coord(x, y));
                ASSERT_EQ(moved.tiles.at(p.x, p.y), c.tiles.at(x, y)) << x << "," << y;
            }
        EXPECT_EQ(moved.starts, (std::map<int, coord>{{3, k.where(coord(1, 1))}}));
    }
    map_clipboard four = c;
    for (int i = 0; i < 4; ++i)
        turn_clipboard(four);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(four.tiles.at(x, y), c.tiles.at(x, y));
}

// Pastes c at at, checks the written tiles against c (dropping what lies beyond a
// non-wrapping edge) and every other tile against before, then reverts and re-applies.
void expect_pasted(const map& before, const map_clipboard& c, coord at, int written) {
    map m = before;
    region_edit e = paste_region(m, c, at);
    ASSERT_TRUE(e.done()) << e.refusal;
    EXPECT_EQ(e.area.w * e.area.h, written);
    apply_region_edit(m, e);
    std::vector<bool> hit(std::size_t(m.size_x() * m.size_y()));
    for (int j = 0; j < c.size_y(); ++j)
        for (int i = 0; i < c.size_x(); ++i) {
            const int x = m.wrap_x(at.x + i);
            const int y = m.wrap_y(at.y + j);
            if (x < 0 || x >= m.size_x() || y < 0 || y >= m.size_y())
                continue;
            hit[std::size_t(x + y * m.size_x())] = true;
            ASSERT_EQ(values_on(m, x, y), c.tiles.at(i, j)) << i << "," << j;
        }
    for (int y = 0; y < m.size_y(); ++y)
        for (int x = 0; x < m.size_x(); ++x)
            if (!hit[std::size_t(x + y * m.size_x())]) {
                ASSERT_EQ(values_on(m, x, y), values_on(before, x, y)) << x << "," << y;
            }
    EXPECT_TRUE(land_counts_match(m));
    const map pasted = m;
    apply_region_edit(m, e); // already applied: nothing happens
    EXPECT_EQ(map_difference(m, pasted), "");
    revert_region_edit(m, e);
    EXPECT_EQ(map_difference(m, before), "");
    EXPECT_TRUE(land_counts_match(m));
    apply_region_edit(m, e);
    EXPECT_EQ(map_difference(m, pasted), "");
    EXPECT_TRUE(land_counts_match(m));
}

TEST(map_region, paste_wraps_over_the_seam_and_drops_beyond_other_edges) {
    const map source = sample(40, 40, 23);
    const map target = sample(40, 40, 29);
    map_clipboard c = copy_region(source, tile_rect{36, 10, 8, 6}); // across the seam
    c.starts.clear();
    flip_clipboard_x(c);
    turn_clipboard(c);                           // 6 wide, 8 high
    expect_pasted(target, c, coord(37, 3), 48);  // over the seam: columns 37..39, 0..2
    expect_pasted(target, c, coord(20, 36), 24); // rows 36..39 only: the rest is dropped
    expect_pasted(target, c, coord(-2, 0), 48);  // a column left of 0 is column 38
    map flat = target;
    flat.set_x_wrap(false);
    expect_pasted(flat, c, coord(37, 3), 24); // columns 37..39 only
    expect_pasted(flat, c, coord(-2, 0), 32); // columns 0..3, from the clipboard's third
    // The whole map, flipped, onto itself.
    map_clipboard all = copy_region(target, whole_map(target));
    flip_clipboard_y(all);
    expect_pasted(target, all, coord(5, 0), 1600);
}

TEST(map_region, pasted_starts_move_their_civilization_and_replace_those_in_the_area) {
    map m = sample();
    m.start_positions = {{0, coord(5, 5)}, {1, coord(20, 20)}, {2, coord(21, 21)}};
    map_clipboard c = copy_region(m, tile_rect{4, 4, 3, 3}); // holds 0's start at (1, 1)
    const std::map<int, coord> before = m.start_positions;
    // A start that falls beyond the bottom edge is dropped: its civilization keeps its own.
    region_edit low = paste_region(m, c, coord(30, 39));
    ASSERT_TRUE(low.done());
    EXPECT_EQ(low.held_starts, before);
    region_edit e = paste_region(m, c, coord(20, 20));
    ASSERT_TRUE(e.done());
    apply_region_edit(m, e);
    // 0 moves to (21, 21); 1 and 2 stood in the pasted area and go.
    EXPECT_EQ(m.start_positions, (std::map<int, coord>{{0, coord(21, 21)}}));
    EXPECT_EQ(e.held_starts, before);
    revert_region_edit(m, e);
    EXPECT_EQ(m.start_positions, before);
}

TEST(map_region, coast_tiles_ring_the_pasted_land_outside_the_area) {
    map ocean(40, 40, small_rules::terrain(), small_rules::resources());
    map_clipboard land;
    land.tiles = tile_layers(3, 2, tile_values{small_rules::grass, -1, 0, 0, false});
    land.tiles.put(2, 1, tile_values{small_rules::sea, -1, 0, 0, false});
    std::vector<coord> ring;
    for (int y = 9; y <= 12; ++y)
        for (int x = 9; x <= 13; ++x)
            if (y == 9 || y == 12 || x == 9 || x == 13)
                ring.emplace_back(x, y);
    // The sea tile in the corner leaves out (13, 12), which touches no land.
    ring.erase(std::find(ring.begin(), ring.end(), coord(13, 12)));
    EXPECT_EQ(paste_region(ocean, land, coord(10, 10)).coast_tiles, ring);

    // Tiles that are not ocean are no coast tiles; on the seam and the top edge the ring
    // wraps or stops.
    ocean.set_terrain(11, 9, small_rules::hills);
    ring.erase(std::find(ring.begin(), ring.end(), coord(11, 9)));
    EXPECT_EQ(paste_region(ocean, land, coord(10, 10)).coast_tiles, ring);
    const std::vector<coord> corner = {{3, 0}, {39, 0}, {3, 1}, {39, 1},
                                       {0, 2}, {1, 2},  {2, 2}, {39, 2}};
    EXPECT_EQ(paste_region(ocean, land, coord(0, 0)).coast_tiles, corner);

    // A paste as wide as a wrapping map has no ring at the sides.
    map_clipboard band;
    band.tiles = tile_layers(40, 1, tile_values{small_rules::grass, -1, 0, 0, false});
    EXPECT_EQ(paste_region(ocean, band, coord(7, 0)).coast_tiles.size(), 40u); // row 1 only
}

TEST(map_region, clear_makes_the_new_map_ocean_and_removes_the_starts) {
    map m = sample();
    m.start_positions = {{0, coord(38, 6)}, {1, coord(10, 10)}};
    const map before = m;
    region_edit e = clear_region(m, tile_rect{37, 5, 4, 3});
    ASSERT_TRUE(e.done());
    apply_region_edit(m, e);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(values_on(m, (37 + i) % 40, 5 + j), (tile_values{small_rules::ocean}));
    EXPECT_EQ(m.start_positions, (std::map<int, coord>{{1, coord(10, 10)}}));
    EXPECT_TRUE(land_counts_match(m));
    revert_region_edit(m, e);
    EXPECT_EQ(map_difference(m, before), "");
}

TEST(map_region, bad_pastes_and_clears_are_refused) {
    map m = sample();
    const map before = m;
    const map_clipboard empty;
    const map_clipboard big = copy_region(sample(41, 40), tile_rect{0, 0, 41, 5});
    const map_clipboard small = copy_region(m, tile_rect{0, 0, 3, 3});
    const struct case_ {
        region_edit e;
        const char* refusal;
    } cases[] = {
        {paste_region(m, empty, coord(1, 1)), "the clipboard is empty"},
        {paste_region(m, big, coord(0, 0)), "the clipboard is larger than the map"},
        {paste_region(m, small, coord(5, 40)), "the paste lies off the map"},
        {clear_region(m, tile_rect{0, -5, 3, 5}), "the rectangle lies off the map"},
    };
    for (const case_& c : cases) {
        EXPECT_EQ(c.e.refusal, c.refusal);
        region_edit e = c.e;
        apply_region_edit(m, e);
        EXPECT_EQ(map_difference(m, before), "");
    }
}

} // namespace
