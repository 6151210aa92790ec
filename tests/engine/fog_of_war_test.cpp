// Fog of war: states and reference counts over wrapping squares.
#include "engine/fog_of_war.hpp"

#include "../world/small_rules.hpp"
#include "world/map.hpp"

#include <gtest/gtest.h>

namespace {

// Checks how sight over squares of tiles becomes a state and a count for each tile. The tests
// reveal and shade squares on a 40 by 40 map, then read both back: 0 is never seen, 1 seen before,
// 2 in sight. The fixture declares the map first because the fog is built on its address.
class fog_test : public ::testing::Test {
protected:
    map m{40, 40, small_rules::terrain(), small_rules::resources()};
    fog_of_war fog{&m};
};

TEST_F(fog_test, reveal_then_shade_leaves_counts_as_before_and_tiles_seen) {
    fog.reveal(10, 10, 1);
    EXPECT_EQ(fog.get_value(9, 9), 2);
    EXPECT_EQ(fog.get_refcount(11, 11), 1);
    EXPECT_EQ(fog.get_value(12, 10), 0);
    fog.shade(10, 10, 1);
    EXPECT_EQ(fog.get_value(9, 9), 1);
    EXPECT_EQ(fog.get_refcount(9, 9), 0);
    fog.shade(20, 20, 0); // shading a tile never seen marks it seen
    EXPECT_EQ(fog.get_value(20, 20), 1);
}

TEST_F(fog_test, a_tile_seen_twice_stays_in_sight_until_both_shade) {
    fog.reveal(10, 10, 1);
    fog.reveal(11, 10, 1);
    // Columns 10 and 11 lie in both squares, but column 9 only in the first, so it drops out of
    // sight at the first shade.
    EXPECT_EQ(fog.get_refcount(10, 10), 2);
    fog.shade(10, 10, 1);
    EXPECT_EQ(fog.get_value(10, 10), 2);
    EXPECT_EQ(fog.get_value(9, 10), 1);
    fog.shade(11, 10, 1);
    EXPECT_EQ(fog.get_value(10, 10), 1);
    EXPECT_EQ(fog.get_refcount(10, 10), 0);
    fog.shade(11, 10, 1); // never below zero
    EXPECT_EQ(fog.get_refcount(11, 10), 0);
}

TEST_F(fog_test, set_value_keeps_the_count_and_outside_reads_zero) {
    fog.reveal(5, 5, 0);
    fog.set_value(5, 5, 1);
    EXPECT_EQ(fog.get_value(5, 5), 1);
    EXPECT_EQ(fog.get_refcount(5, 5), 1);
    EXPECT_EQ(fog.get_value(-1, 5), 0);
    EXPECT_EQ(fog.get_refcount(5, 40), 0);
    fog.set_value(5, 40, 2);
}

TEST_F(fog_test, squares_wrap_columns_and_skip_rows_off_the_map) {
    fog.reveal(0, 0, 1);
    EXPECT_EQ(fog.get_value(39, 1), 2);
    EXPECT_EQ(fog.get_refcount(1, 1), 1);
    int seen = 0;
    for (int x = 0; x < 40; x++)
        for (int y = 0; y < 40; y++)
            seen += fog.get_value(x, y) == 2;
    // Columns 39, 0 and 1 in rows 0 and 1; row -1 is dropped.
    EXPECT_EQ(seen, 6);
}

TEST_F(fog_test, a_huge_count_from_a_damaged_file_does_not_overflow) {
    // One below the largest signed 32-bit number, which leaves almost no room to count up.
    fog.cells.set(3, 3, 0x7ffffffe);
    fog.reveal(3, 3, 0);
    fog.shade(3, 3, 0);
    EXPECT_EQ(fog.get_value(3, 3), 2);
}

TEST(fog_of_war_empty, without_a_map_the_grid_is_empty) {
    fog_of_war fog(nullptr);
    EXPECT_EQ(fog.cells.cells(), 0u);
    fog.reveal(0, 0, 1);
    EXPECT_EQ(fog.get_value(0, 0), 0);
    fog_of_war loaded;
    EXPECT_EQ(loaded.game_map, nullptr);
}

} // namespace
