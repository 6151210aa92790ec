// Small worlds for the persistence tests: a terrain and resource table, a map with
// every layer set, a game around it, and whole-value comparisons of maps.
#pragma once

#include "test_ruleset.hpp"
#include "world/map.hpp"

#include <gtest/gtest.h>

namespace persist_test {

inline resource_configuration terrain_table() {
    // The first two numbers of each row add up to 5 and so are never equal, which makes a swap of
    // these columns visible in a comparison.
    return test_ruleset::terrain_table({
        {"Ocean", 0, 5, 0, class_ocean, 1, 9, "0000"},
        {"Sea", 1, 4, 1, class_sea, 2, 8, "0000"},
        {"Grass", 2, 3, 0, class_land, 3, 7, "1101"},
        {"Hills", 3, 2, 1, class_hills, 4, 6, "1011"},
        {"Peaks", 4, 1, 0, class_mountains, 5, 5, "1011"},
    });
}

inline resource_map resource_table() {
    return test_ruleset::resource_table({
        {"Wheat", 2, 0, 0, 0, {3, 10}},
        {"Gold", 0, 0, 3, 4, {0, 0, 4, 20}},
    });
}

// A map of w by h with terrain, rivers, improvements, resources, owners, start
// positions and unusual wrap flags.
inline map painted_map(int w = 41, int h = 43) {
    // The default sides differ, 41 by 43, so code that mixes up width and height does not pass
    // unnoticed.
    map m(w, h, terrain_table(), resource_table());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Uses all five rows of the terrain table; cell (2, 1) gives 14 + 3 = 17, and 17 % 5 =
            // 2, Grass.
            m.set_terrain(x, y, (x * 7 + y * 3) % 5);
            m.set_river(x, y, (x + y) % 4 == 0);
            // True where x or y is a multiple of 3; those cells carry two flags at once, so the
            // layer is tested as a bit set.
            m.improv_map.set(x, y, (x * y) % 3 == 0 ? improv_road | improv_mine : 0);
            // Both resource ids occur: (0, 0) gets 1, while (9, 1) has 9 + 2 = 11 and an odd x and
            // gets 2.
            m.set_resource(x, y, (x + 2 * y) % 11 == 0 ? 1 + (x % 2) : 0);
            // Owners form strips ten columns wide: x 0 to 9 gives -1, 10 to 19 gives 0, 20 to 29
            // gives 1, then -1 again. The negative value checks that the sign survives. The owner
            // is passed before the coordinates.
            m.set_land_owner((x / 10) % 3 - 1, x, y);
        }
    m.set_civ_start_position(coord(3, 4), 0);
    // Id 1 is left out and id 2 sits on the last cell, which covers a gap in the ids and the far
    // corner of the map.
    m.set_civ_start_position(coord(w - 1, h - 1), 2);
    // The two flags get different values so that exchanging them would show.
    m.set_x_wrap(false);
    m.set_y_wrap(true);
    m.resconf.first_of_class(class_ocean); // fills part of the cache
    return m;
}

template <class T> void expect_same_grid(const buf2d<T>& a, const buf2d<T>& b, const char* what) {
    // The sizes are compared with ASSERT because the loop below indexes both grids by the cell
    // count of the first. A mismatch in the loop also stops at the first cell, rather than
    // reporting up to 41 * 43 = 1763 of them.
    ASSERT_EQ(a.size_x, b.size_x) << what;
    ASSERT_EQ(a.size_y, b.size_y) << what;
    for (std::size_t i = 0; i < a.cells(); ++i)
        ASSERT_EQ(a.data[i], b.data[i]) << what << " cell " << i;
}

inline void expect_same_tables(const map& a, const map& b) {
    // Runs over every slot, not just the rows that were filled, so unused entries must agree too.
    for (int t = 0; t < max_terrain_types; ++t) {
        EXPECT_EQ(a.resconf.resource_name[t], b.resconf.resource_name[t]);
        EXPECT_EQ(a.resconf.food[t], b.resconf.food[t]);
        EXPECT_EQ(a.resconf.prod[t], b.resconf.prod[t]);
        EXPECT_EQ(a.resconf.comm[t], b.resconf.comm[t]);
        EXPECT_EQ(a.resconf.terrain_type[t], b.resconf.terrain_type[t]);
        EXPECT_EQ(a.resconf.temperature[t], b.resconf.temperature[t]);
        EXPECT_EQ(a.resconf.humidity[t], b.resconf.humidity[t]);
        EXPECT_EQ(a.resconf.allow_city[t], b.resconf.allow_city[t]);
        EXPECT_EQ(a.resconf.allow_irrigation[t], b.resconf.allow_irrigation[t]);
        EXPECT_EQ(a.resconf.allow_mine[t], b.resconf.allow_mine[t]);
        EXPECT_EQ(a.resconf.allow_road[t], b.resconf.allow_road[t]);
    }
    EXPECT_EQ(a.resconf.city_food_bonus, b.resconf.city_food_bonus);
    EXPECT_EQ(a.resconf.city_prod_bonus, b.resconf.city_prod_bonus);
    EXPECT_EQ(a.resconf.city_comm_bonus, b.resconf.city_comm_bonus);
    EXPECT_EQ(a.resconf.irrigation_needed_turns, b.resconf.irrigation_needed_turns);
    EXPECT_EQ(a.resconf.mine_needed_turns, b.resconf.mine_needed_turns);
    EXPECT_EQ(a.resconf.road_needed_turns, b.resconf.road_needed_turns);
    for (int k = 0; k < terrain_class_count; ++k)
        EXPECT_EQ(a.resconf.class_cache[k], b.resconf.class_cache[k]);
    // Equal sizes, together with finding each id of one table in the other, prove that both hold
    // the same ids. An id missing from the second makes at() throw, which fails the test.
    ASSERT_EQ(a.rmap.size(), b.rmap.size());
    for (const auto& entry : a.rmap) {
        const resource& r = entry.second;
        const resource& s = b.rmap.at(entry.first);
        EXPECT_EQ(r.resource_name, s.resource_name);
        EXPECT_EQ(r.food, s.food);
        EXPECT_EQ(r.prod, s.prod);
        EXPECT_EQ(r.comm, s.comm);
        EXPECT_EQ(r.reserved, s.reserved);
        EXPECT_EQ(r.needed_advance, s.needed_advance);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(r.allowed_terrain[k], s.allowed_terrain[k]);
            EXPECT_EQ(r.rarity[k], s.rarity[k]);
        }
    }
}

// Everything but the unit and city layers, which hold pointers.
inline void expect_same_map(const map& a, const map& b) {
    // A failed ASSERT inside the helper returns from the helper only, so the remaining layers are
    // still compared and reported.
    expect_same_grid(a.terrain, b.terrain, "terrain");
    expect_same_grid(a.land_map, b.land_map, "land_map");
    expect_same_grid(a.improv_map, b.improv_map, "improv_map");
    expect_same_grid(a.res_map, b.res_map, "res_map");
    expect_same_grid(a.river, b.river, "river");
    EXPECT_EQ(a.unit_map.size_x, b.unit_map.size_x);
    EXPECT_EQ(a.city_map.size_y, b.city_map.size_y);
    EXPECT_EQ(a.start_positions, b.start_positions);
    EXPECT_EQ(a.x_wrap, b.x_wrap);
    EXPECT_EQ(a.y_wrap, b.y_wrap);
    expect_same_tables(a, b);
}

} // namespace persist_test
