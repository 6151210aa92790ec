// The target lists of fills, lines and brushes, and their painting by one
// routine: regions bounded by other terrain, across the seam, the whole map
// of one terrain, Bresenham lines in every direction, brush sizes, refusals
// said once, and moving a start position.
#include "edit/fill_region.hpp"
#include "edit/line_tiles.hpp"
#include "edit/paint_targets.hpp"
#include "edited_layers.hpp"
#include "small_world_tables.hpp"
#include "world/map.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

using namespace edit_test;

namespace {

class paint_targets_test : public ::testing::Test {
protected:
    map m{40, 40, terrain_table(), resource_table()};

    void fill(int t) {
        for (int x = 0; x < m.size_x(); ++x)
            for (int y = 0; y < m.size_y(); ++y)
                m.set_terrain(x, y, t);
    }
    // A frame of hills around the rectangle x0..x1, y0..y1 of desert.
    void walled_desert(int x0, int y0, int x1, int y1) {
        for (int x = x0 - 1; x <= x1 + 1; ++x)
            for (int y = y0 - 1; y <= y1 + 1; ++y)
                m.set_terrain(x, y, x < x0 || x > x1 || y < y0 || y > y1 ? hills : desert);
    }
};

std::set<coord> as_set(const std::vector<coord>& tiles) {
    return std::set<coord>(tiles.begin(), tiles.end());
}

} // namespace

TEST_F(paint_targets_test, a_region_is_the_edge_connected_tiles_of_one_terrain) {
    fill(grass);
    walled_desert(5, 5, 9, 8);
    // A desert tile touching the region only by a corner stays out.
    m.set_terrain(11, 10, desert);
    const std::vector<coord> region = fill_region(m, coord(7, 6));
    ASSERT_FALSE(region.empty());
    EXPECT_EQ(coord(5, 5), region.front()); // row by row
    EXPECT_EQ(coord(6, 5), region[1]);
    EXPECT_EQ(coord(9, 8), region.back());
    std::set<coord> expected;
    for (int x = 5; x <= 9; ++x)
        for (int y = 5; y <= 8; ++y)
            expected.insert(coord(x, y));
    EXPECT_EQ(expected, as_set(region));
    EXPECT_EQ(expected.size(), region.size()); // each tile once
    // The grass outside flows around the wall: everything but wall and desert.
    EXPECT_EQ(std::size_t(40 * 40 - 7 * 6 - 1), fill_region(m, coord(0, 0)).size());
    EXPECT_TRUE(fill_region(m, coord(7, 6), 19).empty()); // 20 tiles: more than the limit
    EXPECT_EQ(20u, fill_region(m, coord(7, 6), 20).size());
    EXPECT_TRUE(fill_region(m, coord(3, 40)).empty()); // below the map, which does not wrap there
}

TEST_F(paint_targets_test, regions_run_across_the_seam_of_a_wrapping_side_only) {
    fill(grass);
    for (int x : {37, 38, 39, 0, 1})
        m.set_terrain(x, 20, desert);
    for (int y : {38, 39, 0, 1})
        m.set_terrain(20, y, desert);
    struct case_ {
        bool wrap_x, wrap_y;
        coord start;
        std::size_t size;
    } cases[] = {
        {true, false, coord(0, 20), 5},   {false, false, coord(0, 20), 2},
        {false, false, coord(38, 20), 3}, {false, false, coord(20, 0), 2},
        {false, true, coord(20, 0), 4},   {true, true, coord(-1, 20), 5}, // folded first
    };
    for (const case_& c : cases) {
        m.set_x_wrap(c.wrap_x);
        m.set_y_wrap(c.wrap_y);
        EXPECT_EQ(c.size, fill_region(m, c.start).size())
            << c.wrap_x << c.wrap_y << " " << c.start.x << "," << c.start.y;
    }
}

// The simplest search: every tile once from a queue, four neighbours folded.
std::set<coord> reference_region(const map& m, coord s) {
    std::set<coord> region{s};
    std::vector<coord> queue{s};
    const int t = m.get_terrain(s.x, s.y);
    while (!queue.empty()) {
        const coord c = queue.back();
        queue.pop_back();
        for (const coord& d : {coord(1, 0), coord(-1, 0), coord(0, 1), coord(0, -1)}) {
            const coord n(m.wrap_x(c.x + d.x), m.wrap_y(c.y + d.y));
            if (n.x < 0 || n.y < 0 || n.x >= m.size_x() || n.y >= m.size_y() ||
                m.get_terrain(n.x, n.y) != t || !region.insert(n).second)
                continue;
            queue.push_back(n);
        }
    }
    return region;
}

TEST_F(paint_targets_test, regions_match_a_plain_search_on_random_maps) {
    std::srand(7);
    for (int round = 0; round < 40; ++round) {
        m.set_x_wrap(round % 2 == 0);
        m.set_y_wrap(round % 4 >= 2);
        // Two terrains, patchy, with long runs that wrap around rows.
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y)
                m.set_terrain(x, y, std::rand() % (2 + round % 5) == 0 ? hills : grass);
        for (int i = 0; i < 5; ++i) {
            const coord s(std::rand() % 40, std::rand() % 40);
            const std::vector<coord> region = fill_region(m, s);
            ASSERT_EQ(reference_region(m, s), as_set(region)) << round << " " << s.x << "," << s.y;
            ASSERT_EQ(as_set(region).size(), region.size());
            ASSERT_TRUE(std::is_sorted(region.begin(), region.end(), [](coord a, coord b) {
                return a.y < b.y || (a.y == b.y && a.x < b.x);
            }));
        }
    }
}

TEST_F(paint_targets_test, terrain_tiles_are_every_tile_of_one_terrain_on_the_map) {
    fill(grass);
    m.set_terrain(3, 4, desert);
    m.set_terrain(30, 35, desert);
    const std::vector<coord> expected = {coord(3, 4), coord(30, 35)};
    EXPECT_EQ(expected, terrain_tiles(m, desert));
    EXPECT_EQ(std::size_t(40 * 40 - 2), terrain_tiles(m, grass).size());
}

TEST(line, steps_one_tile_at_a_time_in_all_eight_directions) {
    const coord from(20, 20);
    const coord ends[] = {{27, 20}, {13, 20}, {20, 26}, {20, 14}, {25, 25},
                          {15, 15}, {27, 17}, {16, 29}, {22, 11}, {11, 22}};
    for (const coord& to : ends) {
        const std::vector<coord> line = line_tiles(from, to);
        const int dx = to.x - from.x, dy = to.y - from.y;
        ASSERT_EQ(std::size_t(std::max(std::abs(dx), std::abs(dy)) + 1), line.size());
        EXPECT_EQ(from, line.front());
        EXPECT_EQ(to, line.back());
        for (std::size_t i = 1; i < line.size(); ++i) {
            EXPECT_LE(std::abs(line[i].x - line[i - 1].x), 1);
            EXPECT_LE(std::abs(line[i].y - line[i - 1].y), 1);
            // Never a step back, and the tiles keep near the true line.
            EXPECT_GE((line[i].x - line[i - 1].x) * dx, 0);
            EXPECT_GE((line[i].y - line[i - 1].y) * dy, 0);
            const double off =
                std::abs(double(line[i].x - from.x) * dy - double(line[i].y - from.y) * dx) /
                std::sqrt(double(dx * dx + dy * dy));
            EXPECT_LE(off, 0.75) << to.x << "," << to.y;
        }
    }
    EXPECT_EQ(std::vector<coord>{coord(4, 4)}, line_tiles(coord(4, 4), coord(4, 4)));
}

TEST_F(paint_targets_test, a_line_takes_the_short_way_around_a_wrapping_map) {
    EXPECT_EQ(coord(-2, 5), nearest_image(m, coord(2, 5), coord(38, 5)));
    EXPECT_EQ(coord(42, 5), nearest_image(m, coord(37, 5), coord(2, 5)));
    EXPECT_EQ(coord(20, 5), nearest_image(m, coord(2, 5), coord(20, 5)));
    EXPECT_EQ(coord(2, 38), nearest_image(m, coord(2, 1), coord(2, 38))); // rows do not wrap
    const tool_entry& terrain = *find_tool(tool_terrain);
    const std::vector<coord> line = line_targets(m, terrain, coord(2, 5), coord(38, 5), 1);
    const std::vector<coord> expected = {coord(2, 5), coord(1, 5), coord(0, 5), coord(39, 5),
                                         coord(38, 5)};
    EXPECT_EQ(expected, line);
    // A wider brush: each tile once.
    const std::vector<coord> wide = line_targets(m, terrain, coord(5, 5), coord(9, 5), 3);
    EXPECT_EQ(std::size_t(7 * 3), wide.size());
    EXPECT_EQ(wide.size(), as_set(wide).size());
}

TEST(brush_sizes, step_up_and_down_and_hold_at_the_ends) {
    struct case_ {
        int size, step, next;
    } cases[] = {{1, 1, 3},   {3, 1, 5},  {5, 1, 7},  {7, 1, 9},  {9, 1, 15}, {15, 1, 15},
                 {15, -1, 9}, {9, -1, 7}, {3, -1, 1}, {1, -1, 1}, {4, 1, 5},  {20, -1, 9}};
    for (const case_& c : cases)
        EXPECT_EQ(c.next, next_brush_size(c.size, c.step)) << c.size << " " << c.step;
}

TEST_F(paint_targets_test, painting_targets_follows_the_tools_rules_and_says_a_refusal_once) {
    fill(ocean);
    walled_desert(10, 10, 14, 14);
    const tool_entry& terrain = *find_tool(tool_terrain);
    // Protected coasts: a water region keeps, with one reason.
    const std::vector<coord> sea_region = fill_region(m, coord(0, 0));
    std::string why;
    EXPECT_TRUE(
        paint_targets(m, sea_region, terrain, false, tool_settings{grass, 1, true}, &why).empty());
    EXPECT_EQ("Coasts cannot be painted while Protect coasts is on", why);
    // Without protection the region becomes land, and the ocean at the wall's
    // corner, touching the region only diagonally, turns into sea as the
    // brush would turn it; the brush size does not widen the region.
    m.set_terrain(15, 15, ocean);
    const std::vector<coord> desert_region = fill_region(m, coord(12, 12));
    EXPECT_EQ(25u, desert_region.size());
    why.clear();
    const map_changes changes =
        paint_targets(m, desert_region, terrain, false, tool_settings{grass, 5, false}, &why);
    EXPECT_EQ("", why);
    EXPECT_EQ(26u, changes.size());
    for (int x = 10; x <= 14; ++x)
        for (int y = 10; y <= 14; ++y)
            EXPECT_EQ(grass, m.get_terrain(x, y));
    EXPECT_EQ(sea, m.get_terrain(15, 15));
    EXPECT_EQ(hills, m.get_terrain(15, 12));
    // A resource where it cannot grow: the one reason, nothing placed.
    const tool_entry& resource = *find_tool(tool_resource);
    why.clear();
    EXPECT_TRUE(paint_targets(m, fill_region(m, coord(9, 9)), resource, false,
                              tool_settings{wheat, 1, false}, &why)
                    .empty());
    EXPECT_EQ("Wheat cannot grow on Hills", why);
}

TEST_F(paint_targets_test, fill_targets_leave_out_fills_that_change_nothing) {
    fill(grass);
    walled_desert(5, 5, 6, 6);
    const tool_entry& terrain = *find_tool(tool_terrain);
    const tool_entry& river = *find_tool(tool_river);
    const tool_settings desert_paint{desert, 1, false};
    EXPECT_TRUE(fill_targets(m, terrain, false, desert_paint, coord(5, 5), false).empty());
    EXPECT_TRUE(fill_targets(m, terrain, true, tool_settings{grass, 1, false}, coord(5, 5), false)
                    .empty()); // the terrain tool erases nothing
    EXPECT_EQ(4u, fill_targets(m, river, true, desert_paint, coord(5, 5), false).size());
    EXPECT_EQ(
        4u,
        fill_targets(m, terrain, false, tool_settings{hills, 1, false}, coord(5, 5), false).size());
    m.set_terrain(30, 30, desert);
    EXPECT_EQ(5u, fill_targets(m, terrain, false, tool_settings{hills, 1, false}, coord(5, 5),
                               true)
                      .size()); // every desert tile of the map
}

TEST_F(paint_targets_test, a_start_moves_where_a_city_may_be_founded_and_nowhere_else) {
    fill(grass);
    m.set_terrain(20, 20, ocean);
    m.set_civ_start_position(coord(5, 5), 0);
    m.set_civ_start_position(coord(9, 9), 1);
    std::string why;
    EXPECT_TRUE(move_start_position(m, 0, coord(20, 20), &why).empty());
    EXPECT_EQ("Cities cannot be founded on Ocean", why);
    why.clear();
    EXPECT_TRUE(move_start_position(m, 0, coord(9, 9), &why).empty());
    EXPECT_EQ("Start positions cannot be moved onto another start position", why);
    EXPECT_EQ(coord(5, 5), m.get_civ_start_position(0));
    const map before = m;
    const map_changes moved = move_start_position(m, 0, coord(45, 7)); // folded: (5, 7)
    EXPECT_EQ(coord(5, 7), m.get_civ_start_position(0));
    ASSERT_EQ(2u, moved.size());
    EXPECT_EQ(coord(5, 5), coord(moved[0].x, moved[0].y));
    EXPECT_EQ(coord(5, 7), coord(moved[1].x, moved[1].y));
    EXPECT_TRUE(move_start_position(m, 2, coord(1, 1)).empty()); // civilization 2 has none
}
