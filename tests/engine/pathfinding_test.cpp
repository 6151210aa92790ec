// Unit paths, nearest tiles and road paths: costs, the neighbour rules and their flags.
#include "engine/pathfinding.hpp"

#include "engine_world.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace engine_world;

namespace {

std::vector<coord> as_vector(const coord_path& p) {
    return std::vector<coord>(p.begin(), p.end());
}

class pathfinding_test : public ::testing::Test {
protected:
    world w;
    unit* walker = nullptr;
    pathfinding_test() {
        w.land(2, 2, 20, 20);
        w.reveal_all();
        walker = w.place(0, warriors, 5, 5);
    }
    int cost_of(const coord_path& p) {
        unit_step_cost cost{&w.m, walker, false};
        int total = 0;
        coord prev = p.front();
        for (const coord& c : p) {
            if (!(c == prev))
                total += cost(prev, c);
            prev = c;
        }
        return total;
    }
};

TEST_F(pathfinding_test, step_costs) {
    unit_step_cost plain{&w.m, walker, false};
    unit_step_cost attack{&w.m, walker, true};
    EXPECT_EQ(plain(coord(5, 5), coord(6, 6)), 10);
    EXPECT_EQ(plain(coord(2, 5), coord(1, 5)), -10); // into the water
    EXPECT_EQ(attack(coord(2, 5), coord(1, 5)), 10);
    EXPECT_EQ(plain(coord(5, 5), coord(5, -1)), -10); // off the map
    w.m.improv_map.set(5, 5, improv_road);
    w.m.improv_map.set(6, 5, improv_road);
    EXPECT_EQ(plain(coord(5, 5), coord(6, 5)), 4);
    EXPECT_EQ(plain(coord(6, 5), coord(7, 5)), 10);
    EXPECT_EQ(manhattan_heuristic{coord(9, 2)}(coord(5, 5)), 7);
}

TEST_F(pathfinding_test, straight_and_road_paths) {
    coord_path p = find_unit_path(w.civ(0), walker, false, coord(5, 5), coord(9, 5), false, false);
    EXPECT_EQ(p.size(), 5u);
    EXPECT_EQ(p.front(), coord(5, 5));
    EXPECT_EQ(p.back(), coord(9, 5));
    EXPECT_EQ(cost_of(p), 40);
    // A road detour of six steps (24, diagonals included) beats four plain steps (40).
    for (int x = 5; x <= 9; ++x)
        w.m.improv_map.set(x, 7, improv_road);
    w.m.improv_map.set(5, 6, improv_road);
    w.m.improv_map.set(5, 5, improv_road);
    w.m.improv_map.set(9, 6, improv_road);
    w.m.improv_map.set(9, 5, improv_road);
    p = find_unit_path(w.civ(0), walker, false, coord(5, 5), coord(9, 5), false, false);
    EXPECT_EQ(cost_of(p), 24);
    coord_path roads =
        find_unit_path(w.civ(0), walker, false, coord(5, 5), coord(9, 5), false, true);
    for (const coord& c : roads)
        EXPECT_TRUE(w.m.get_improvements(c.x, c.y) & improv_road) << c.x << "," << c.y;
    EXPECT_FALSE(roads.empty());
}

TEST_F(pathfinding_test, water_unseen_and_peaceful_land_block_and_ignore_lifts_the_last) {
    // A water channel at column 8, rows 2..19 (row 20 stays land).
    for (int y = 2; y <= 19; ++y)
        w.m.set_terrain(8, y, sea);
    coord_path p = find_unit_path(w.civ(0), walker, false, coord(5, 5), coord(10, 5), false, false);
    ASSERT_FALSE(p.empty());
    for (const coord& c : p)
        EXPECT_FALSE(w.m.resconf.is_water(w.m.get_terrain(c.x, c.y)));
    // Row 20 never seen: no way round.
    for (int x = 0; x < 30; ++x)
        w.civ(0).fog.cells.set(x, 20, 0);
    EXPECT_TRUE(
        find_unit_path(w.civ(0), walker, false, coord(5, 5), coord(10, 5), false, false).empty());

    // Known land of a civilization at peace is kept out unless restrictions are ignored.
    world v;
    v.land(2, 2, 20, 20);
    v.reveal_all();
    unit* u = v.place(0, warriors, 5, 5);
    v.civ(0).discover(1);
    for (int y = 0; y < 30; ++y)
        v.civ(0).known_land_owners.set(7, y, 1);
    EXPECT_TRUE(find_unit_path(v.civ(0), u, false, coord(5, 5), coord(9, 5), false, false).empty());
    EXPECT_EQ(find_unit_path(v.civ(0), u, true, coord(5, 5), coord(9, 5), false, false).size(), 5u);
}

TEST_F(pathfinding_test, foreign_unit_in_sight_blocks_and_an_attack_may_target_it) {
    w.war(0, 1);
    w.place(1, warriors, 7, 5);
    // In sight (the walker's own sight reaches column 6 only): reveal column 7 as in sight.
    w.civ(0).fog.reveal(7, 5, 0);
    coord_path around =
        find_unit_path(w.civ(0), walker, false, coord(5, 5), coord(9, 5), false, false);
    for (const coord& c : around)
        EXPECT_FALSE(c == coord(7, 5));
    EXPECT_TRUE(
        find_unit_path(w.civ(0), walker, false, coord(5, 5), coord(7, 5), false, false).empty());
    EXPECT_EQ(
        as_vector(find_unit_path(w.civ(0), walker, false, coord(5, 5), coord(7, 5), true, false)),
        (std::vector<coord>{coord(5, 5), coord(6, 5), coord(7, 5)}));
    // A ship on the water next to the coast: only an attack reaches it (at cost 10).
    w.place(1, galley, 1, 5);
    coord_path attack =
        find_unit_path(w.civ(0), walker, false, coord(5, 5), coord(1, 5), true, false);
    ASSERT_EQ(attack.size(), 5u);
    EXPECT_EQ(attack.back(), coord(1, 5));
}

TEST_F(pathfinding_test, filter_is_asked_about_the_tile_stepped_from) {
    std::vector<coord> asked;
    tile_test filter = [&asked](const coord& c) {
        asked.push_back(c);
        return !(c == coord(5, 5));
    };
    EXPECT_TRUE(
        find_unit_path(w.civ(0), walker, false, coord(5, 5), coord(7, 5), false, false, filter)
            .empty());
    ASSERT_FALSE(asked.empty());
    for (const coord& c : asked)
        EXPECT_EQ(c, coord(5, 5));
    // The target itself may fail the filter: it is never stepped from.
    tile_test not_target = [](const coord& c) { return !(c == coord(7, 5)); };
    EXPECT_EQ(
        find_unit_path(w.civ(0), walker, false, coord(5, 5), coord(7, 5), false, false, not_target)
            .size(),
        3u);
}

TEST(pathfinding_seam, paths_cross_the_seam_of_a_wrapping_map) {
    world w;
    w.land(0, 2, 29, 8);
    w.reveal_all();
    unit* u = w.place(0, warriors, 1, 5);
    EXPECT_EQ(
        as_vector(find_unit_path(w.civ(0), u, false, coord(1, 5), coord(28, 5), false, false)),
        (std::vector<coord>{coord(1, 5), coord(0, 5), coord(29, 5), coord(28, 5)}));
    // Given across the seam, the target is folded first.
    EXPECT_EQ(find_unit_path(w.civ(0), u, false, coord(1, 5), coord(-2, 5), false, false).size(),
              4u);
}

TEST_F(pathfinding_test, nearest_tile_that_passes_a_test) {
    tile_test coastal = [this](const coord& c) { return w.m.is_coastal(c.x, c.y); };
    coord_path p = find_nearest(w.civ(0), walker, false, coord(5, 5), coastal);
    ASSERT_EQ(p.size(), 4u); // three steps to row or column 2, next to the water
    EXPECT_TRUE(w.m.is_coastal(p.back().x, p.back().y));
    EXPECT_EQ(std::max(std::abs(p.back().x - 5), std::abs(p.back().y - 5)), 3);
}

TEST_F(pathfinding_test, road_paths_keep_to_seen_roads_and_away_from_enemy_land) {
    for (int x = 5; x <= 10; ++x)
        w.m.improv_map.set(x, 5, improv_road);
    tile_test at_end = coord_equals{coord(10, 5)};
    EXPECT_EQ(find_road_path(coord(5, 5), w.civ(0), false, false, at_end).size(), 6u);
    // A gap in the road ends it.
    w.m.improv_map.set(7, 5, 0);
    EXPECT_TRUE(find_road_path(coord(5, 5), w.civ(0), false, false, at_end).empty());
    w.m.improv_map.set(7, 5, improv_road);
    // Unseen road: only the seen-only search refuses it.
    w.civ(0).fog.cells.set(8, 5, 0);
    EXPECT_TRUE(find_road_path(coord(5, 5), w.civ(0), false, true, at_end).empty());
    EXPECT_FALSE(find_road_path(coord(5, 5), w.civ(0), false, false, at_end).empty());
    w.civ(0).fog.set_value(8, 5, 1);
    // Land of a civilization at war: refused with the flag; at peace it is fine.
    w.m.set_land_owner(1, 9, 5);
    w.peace(0, 1);
    EXPECT_FALSE(find_road_path(coord(5, 5), w.civ(0), true, true, at_end).empty());
    w.war(0, 1);
    EXPECT_TRUE(find_road_path(coord(5, 5), w.civ(0), true, true, at_end).empty());
    EXPECT_FALSE(find_road_path(coord(5, 5), w.civ(0), false, true, at_end).empty());
}

TEST(pathfinding_road_seam, a_road_round_a_wrapping_world_ends_the_search) {
    world w;
    w.land(0, 2, 29, 8);
    for (int x = 0; x < 30; ++x)
        w.m.improv_map.set(x, 5, improv_road);
    tile_test nowhere = [](const coord&) { return false; };
    EXPECT_TRUE(find_road_path(coord(3, 5), w.civ(0), false, false, nowhere).empty());
}

TEST(print_path, writes_every_coordinate) {
    tess_test::captured_stream out(1);
    print_path(stdout, coord_path{coord(1, 2), coord(-3, 4)});
    print_path(stdout, coord_path());
    EXPECT_EQ(out.release(), "Found path: (1, 2) (-3, 4) \nFound path: \n");
}

} // namespace
