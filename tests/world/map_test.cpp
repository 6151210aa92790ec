// The world map: folding, the quarter rule, defaults outside, improvements, cities and
// land claims, start positions, residents, movement permissions and yields.
#include "world/map.hpp"

#include "land_scan.hpp"
#include "small_rules.hpp"
#include "world/city.hpp"
#include "world/unit.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace small_rules;

namespace {

// Fixture for the map tests. GoogleTest builds a new object for each TEST_F, so a test starts from
// an untouched 80 by 60 ocean map and may change owners, flags or even the rule tables without
// affecting the next.
class map_test : public ::testing::Test {
protected:
    // Units are built with pointers into this table. As a fixture member it outlives the units
    // that are local to a test body.
    unit_configuration_map types = unit_types();
    map m{80, 60, terrain(), resources()};

    // Fills a rectangle with one terrain.
    void paint(int x0, int y0, int x1, int y1, int t) {
        // Both corners are included: paint(10, 10, 11, 10, t) sets two tiles. The far corner must
        // not lie before the near one, or nothing is painted.
        for (int x = x0; x <= x1; x++)
            for (int y = y0; y <= y1; y++)
                m.set_terrain(x, y, t);
    }
    // Counts by scanning the whole grid, so it does not rely on the map's own bookkeeping in
    // owned_land. Water tiles count here too, which the land-claim tests need because they run on
    // an ocean map.
    int owned_by(int civ) const {
        int n = 0;
        for (int x = 0; x < m.size_x(); x++)
            for (int y = 0; y < m.size_y(); y++)
                n += m.get_land_owner(x, y) == civ;
        return n;
    }
};

TEST_F(map_test, new_map_is_ocean_with_wrapping_columns) {
    EXPECT_EQ(m.size_x(), 80);
    EXPECT_EQ(m.size_y(), 60);
    EXPECT_TRUE(m.x_wrapping());
    EXPECT_FALSE(m.y_wrapping());
    EXPECT_EQ(m.get_terrain(40, 30), ocean);
    EXPECT_EQ(m.get_land_owner(40, 30), -1);
}

// Folding adds or takes whole widths: on 80 columns -81 becomes 79 and 160 becomes 0. Rows outside
// the map read as terrain -1 until row wrapping is turned on.
TEST_F(map_test, columns_wrap_rows_do_not) {
    m.set_terrain(79, 0, grass);
    m.set_terrain(0, 5, hills);
    EXPECT_EQ(m.get_terrain(-1, 0), grass);
    EXPECT_EQ(m.get_terrain(80, 5), hills);
    EXPECT_EQ(m.get_terrain(-80, 5), hills);
    EXPECT_EQ(m.get_terrain(0, -1), -1);
    EXPECT_EQ(m.get_terrain(0, 60), -1);
    EXPECT_EQ(m.wrap_x(-81), 79);
    EXPECT_EQ(m.wrap_x(160), 0);
    EXPECT_EQ(m.wrap_y(-1), -1);

    m.set_terrain(-1, 1, plains); // folds onto (79, 1)
    EXPECT_EQ(m.get_terrain(79, 1), plains);

    // With 60 rows, row 65 now folds to row 5, where the hills were set above.
    m.set_y_wrap(true);
    EXPECT_EQ(m.get_terrain(0, 65), hills);
}

// The two writes aim at columns -1 and 80, which would fold to 79 and 0 if columns wrapped. Both
// of those tiles must therefore still be ocean afterwards.
TEST_F(map_test, without_column_wrapping_outside_reads_default_and_ignores_writes) {
    m.set_x_wrap(false);
    EXPECT_EQ(m.get_terrain(-1, 0), -1);
    EXPECT_EQ(m.wrap_x(-1), -1);
    m.set_terrain(-1, 0, grass);
    m.set_terrain(80, 0, grass);
    EXPECT_EQ(m.get_terrain(79, 0), ocean);
    EXPECT_EQ(m.get_terrain(0, 0), ocean);
}

TEST_F(map_test, every_layer_reads_its_default_outside) {
    m.set_river(0, 0, true);
    m.set_resource(0, 0, wheat);
    // The civilization comes first in set_land_owner and the tile after it, so this gives (0, 0)
    // to civilization 3. With the river and the wheat, the corner now holds values that differ
    // from the defaults, and a row wrongly folded or clamped onto it would show up.
    m.set_land_owner(3, 0, 0);
    m.improve_terrain(0, 0, 3, improv_road); // ocean allows no road: stays 0
    const int outside[][2] = {{0, -1}, {0, 60}, {5, 1000}};
    for (const auto& p : outside) {
        SCOPED_TRACE(p[1]);
        EXPECT_EQ(m.get_land_owner(p[0], p[1]), -1);
        EXPECT_EQ(m.get_resource(p[0], p[1]), 0);
        EXPECT_EQ(m.get_improvements(p[0], p[1]), 0);
        EXPECT_FALSE(m.has_river(p[0], p[1]));
        EXPECT_EQ(m.city_on_spot(p[0], p[1]), nullptr);
        EXPECT_TRUE(m.units_on_spot(p[0], p[1]).empty());
        EXPECT_EQ(m.start_position_owner(p[0], p[1]), -1);
        EXPECT_EQ(m.get_spot_owner(p[0], p[1]), -1);
    }
    // Compares addresses, not contents: tiles outside share one empty list, so a caller gets a
    // valid reference there as well.
    EXPECT_EQ(&m.units_on_spot(0, -1), &m.units_on_spot(0, 60));
    EXPECT_TRUE(m.has_river(80, 0));
    EXPECT_EQ(m.get_resource(-80, 0), wheat);
}

// One bad dimension empties both: -5 by 10 gives 0 by 0, not 0 by 10. On such a map folding has no
// width to work with, so wrap_x returns its argument and xdiff is the plain difference, 7 - 2 = 5.
TEST_F(map_test, negative_or_zero_sizes_give_an_empty_map) {
    map empty(-5, 10, terrain(), resources());
    EXPECT_EQ(empty.size_x(), 0);
    EXPECT_EQ(empty.size_y(), 0);
    EXPECT_EQ(empty.get_terrain(0, 0), -1);
    EXPECT_EQ(empty.wrap_x(-3), -3); // nothing to fold into
    EXPECT_EQ(empty.xdiff(7, 2), 5);
    empty.set_terrain(0, 0, grass);
    EXPECT_TRUE(empty.units_on_spot(0, 0).empty());

    empty.resize(40, 50);
    EXPECT_EQ(empty.size_x(), 40);
    EXPECT_EQ(empty.river.size_y, 50);
    // A bad size given to resize must also shrink the layers that already had cells, not just the
    // reported size.
    empty.resize(40, -1);
    EXPECT_EQ(empty.size_x(), 0);
    EXPECT_EQ(empty.city_map.cells(), 0u);
}

// Resizing discards what lies on the tiles, including owners and start positions, but keeps the
// wrap flags and the terrain and resource tables. Other tests use it as a reset between cases.
TEST_F(map_test, resize_rebuilds_every_grid_and_keeps_flags_and_tables) {
    m.set_terrain(3, 3, grass);
    m.set_land_owner(1, 3, 3);
    m.set_civ_start_position(coord(3, 3), 1);
    m.set_x_wrap(false);
    m.resize(40, 45);
    EXPECT_EQ(m.get_terrain(3, 3), ocean);
    EXPECT_EQ(m.get_land_owner(3, 3), -1);
    EXPECT_TRUE(m.get_start_positions().empty());
    EXPECT_FALSE(m.x_wrapping());
    EXPECT_EQ(m.resconf.food[grass], 2);
    EXPECT_EQ(m.rmap.size(), 2u);
    // The layers are separate grids with their own sizes. One left at 80 columns would no longer
    // agree with the others about which tiles exist.
    for (int size : {m.unit_map.size_x, m.city_map.size_x, m.land_map.size_x, m.improv_map.size_x,
                     m.res_map.size_x, m.river.size_x})
        EXPECT_EQ(size, 40);
}

// Needs no fixture: a map built without sizes or rules has wrapping off in both directions, unlike
// the fixture's map, which wraps its columns.
TEST(map_default, default_map_is_empty_and_unwrapped) {
    map m;
    EXPECT_EQ(m.size_x(), 0);
    EXPECT_FALSE(m.x_wrapping());
    EXPECT_FALSE(m.y_wrapping());
    EXPECT_TRUE(m.rmap.empty());
    EXPECT_EQ(m.get_terrain(0, 0), -1);
}

// The difference goes across the seam only when one column is near the left edge and the other
// near the right. 70 - 5 = 65 becomes 65 - 80 = -15, but 55 - 5 stays 50 although the way round
// would be 30, because 55 is not in the outer quarter.
TEST_F(map_test, xdiff_takes_only_the_outer_quarters_across_the_seam) {
    struct case_ {
        int a, b, expected;
    };
    // Columns are folded before they are compared: -1 becomes 79, and 79 - 0 - 80 gives -1.
    const case_ cases[] = {{70, 5, -15}, {5, 70, 15}, {55, 5, 50},
                           {-1, 0, -1},  {0, 79, 1},  {79, 0, -1}};
    for (const case_& c : cases)
        EXPECT_EQ(m.xdiff(c.a, c.b), c.expected) << c.a << " - " << c.b;
    EXPECT_EQ(m.xdist(5, 70), 15);
    // Columns 78 and 1 are 3 apart across the seam and the rows differ by 3, which makes 6.
    EXPECT_EQ(m.manhattan_distance(78, 0, 1, 3), 6);
    EXPECT_EQ(m.ydiff(58, 1), 57); // rows do not wrap
    // Rows follow the same rule once they wrap: 58 - 1 = 57, and 57 - 60 = -3.
    m.set_y_wrap(true);
    EXPECT_EQ(m.ydiff(58, 1), -3);
    m.set_x_wrap(false);
    EXPECT_EQ(m.xdiff(70, 5), 65);
}

// A road coexists with either of the others, while irrigation and a mine replace each other.
// Building a mine on hills with road and irrigation thus leaves road and mine.
TEST_F(map_test, improvement_bits_combine_roads_and_exclude_irrigation_with_mines) {
    struct case_ {
        int terrain, before, improv, after;
    };
    const case_ cases[] = {
        {hills, improv_road | improv_irrigation, improv_mine, improv_road | improv_mine},
        {hills, improv_mine, improv_road, improv_road | improv_mine},
        {grass, improv_mine, improv_irrigation, improv_irrigation},
        {grass, 0, improv_road, improv_road},
    };
    for (const case_& c : cases) {
        m.set_terrain(10, 10, c.terrain);
        // Writes the bits straight into the layer, past the checks of improve_terrain. That allows
        // starting states such as a mine on grassland, which could not be built there.
        m.improv_map.set(10, 10, c.before);
        EXPECT_TRUE(m.improve_terrain(10, 10, 0, c.improv));
        EXPECT_EQ(m.get_improvements(10, 10), c.after);
    }
}

// Requests come from civilization 0 unless stated. Refusals must return false and leave the bits
// unchanged, so the single road built near the end is all the tile holds.
TEST_F(map_test, improvement_refused_leaves_the_tile_alone) {
    paint(10, 10, 11, 10, grass);
    city c("Here", 11, 10, 0, 1);
    m.add_city(&c, 11, 10);
    m.set_land_owner(2, 10, 10);
    EXPECT_FALSE(m.can_improve_terrain(11, 10, 0, improv_irrigation)); // a city
    EXPECT_FALSE(m.improve_terrain(10, 10, 0, improv_irrigation));     // foreign land
    EXPECT_TRUE(m.can_improve_terrain(10, 10, 2, improv_irrigation));  // own land
    // Unowned land may be improved by anyone, so releasing the tile makes the next refusals depend
    // on the terrain and the request, not on the owner.
    m.set_land_owner(-1, 10, 10);
    EXPECT_FALSE(m.improve_terrain(10, 10, 0, improv_mine)); // grassland takes no mine
    EXPECT_FALSE(m.improve_terrain(10, 10, 0, improv_none));
    EXPECT_FALSE(m.improve_terrain(10, 70, 0, improv_road)); // outside
    EXPECT_TRUE(m.improve_terrain(10, 10, 0, improv_road));
    EXPECT_FALSE(m.improve_terrain(10, 10, 0, improv_road)); // already there
    EXPECT_EQ(m.get_improvements(10, 10), improv_road);
    // No road was built on (11, 10) with improve_terrain, yet its city serves as the other end of
    // the connection.
    EXPECT_TRUE(m.road_between(10, 10, 11, 10));
    EXPECT_FALSE(m.road_between(10, 10, 12, 10));
}

TEST_F(map_test, needed_turns_come_from_the_terrain_table) {
    EXPECT_EQ(m.get_needed_turns(improv_road), 2);
    EXPECT_EQ(m.get_needed_turns(improv_irrigation), 3);
    EXPECT_EQ(m.get_needed_turns(improv_mine), 4);
    // 3 and 0 match none of the three single improvements, and the answer is then 0 turns.
    EXPECT_EQ(m.get_needed_turns(3), 0);
    EXPECT_EQ(m.get_needed_turns(0), 0);
}

// Founding strips the mine and keeps the road. The second add_city on an occupied tile changes
// neither the city pointer nor the owner, so the first city has to be removed before another can
// stand there.
TEST_F(map_test, a_city_keeps_only_the_road_and_a_second_city_is_refused) {
    paint(20, 20, 20, 20, hills);
    m.improv_map.set(20, 20, improv_road | improv_mine);
    city first("First", 20, 20, 1, 1);
    city second("Second", 20, 20, 2, 1);
    m.add_city(&first, 20, 20);
    EXPECT_EQ(m.get_improvements(20, 20), improv_road);
    m.add_city(&second, 20, 20);
    EXPECT_EQ(m.city_on_spot(20, 20), &first);
    EXPECT_EQ(m.city_owner(20, 20), 1);
    EXPECT_TRUE(m.has_city_of(20, 20, 1));
    EXPECT_FALSE(m.has_city_of(20, 20, 2));
    EXPECT_EQ(m.city_owner(21, 20), -1);

    // Removal compares the city object itself, not just its position: second has the same
    // coordinates as first but was never placed.
    m.remove_city(&second); // not the city there: nothing
    EXPECT_EQ(m.city_on_spot(20, 20), &first);
    m.remove_city(&first);
    EXPECT_EQ(m.city_on_spot(20, 20), nullptr);
    EXPECT_EQ(m.get_land_owner(20, 20), 1); // land stays
}

// Level 0 claims the city tile, level 1 the 3 by 3 block, level 2 the 5 by 5 block without its
// four corners (25 - 4 = 21), and level 3 gives 37 tiles.
TEST_F(map_test, grab_land_claims_the_culture_radius) {
    struct case_ {
        int level, tiles;
    };
    for (const case_& c : {case_{0, 1}, case_{1, 9}, case_{2, 21}, case_{3, 37}}) {
        // Clears the owners of the previous level. Otherwise the tiles would add up and a claim
        // that is too small could go unnoticed.
        m.resize(80, 60);
        city town("Town", 40, 30, 1, 1);
        town.culture_level = c.level;
        m.grab_land(&town);
        EXPECT_EQ(owned_by(1), c.tiles) << "culture level " << c.level;
    }
}

// Level 2 covers 21 tiles, and one of them stays with civilization 2, leaving 20. The city's own
// tile is the exception: it changes hands even though it was foreign.
TEST_F(map_test, grab_land_keeps_foreign_tiles_but_takes_the_city_tile) {
    city town("Town", 40, 30, 1, 1);
    town.culture_level = 2;
    m.set_land_owner(2, 42, 31);
    m.set_land_owner(2, 40, 30);
    m.grab_land(&town);
    EXPECT_EQ(owned_by(1), 20);
    EXPECT_EQ(m.get_land_owner(42, 31), 2);
    EXPECT_EQ(m.get_land_owner(40, 30), 1);
    EXPECT_EQ(m.get_land_owner(42, 32), -1); // a corner of the 5 by 5 block
}

// The claim is the 3 by 3 block around the corner. Without rows above the top, 3 columns by 2 rows
// remain, or 6 tiles; without column wrapping as well it is 2 by 2, or 4.
TEST_F(map_test, grab_land_at_the_edges_follows_the_wrapping) {
    city west("West", 0, 0, 1, 1);
    m.grab_land(&west);
    EXPECT_EQ(owned_by(1), 6); // rows do not wrap; columns do
    EXPECT_EQ(m.get_land_owner(79, 1), 1);

    m.resize(80, 60);
    m.set_x_wrap(false);
    m.grab_land(&west);
    EXPECT_EQ(owned_by(1), 4);
    EXPECT_EQ(m.get_land_owner(79, 1), -1);
}

// Releasing sets the owner back to -1 on the tiles of that civilization and passes over those of
// others.
TEST_F(map_test, remove_civ_land_releases_only_that_civilization) {
    m.set_land_owner(1, 3, 3);
    m.set_land_owner(1, 4, 3);
    m.set_land_owner(2, 5, 3);
    m.remove_civ_land(1);
    EXPECT_EQ(owned_by(1), 0);
    EXPECT_EQ(m.get_land_owner(5, 3), 2);
}

// The map keeps a running count of owned land tiles, and water is left out of it. Each step
// changes owners or terrain by a different route, and the count has to agree afterwards. The steps
// run in order on one map, so later ones build on the owners and terrain left by earlier ones.
TEST_F(map_test, owned_land_counts_follow_every_change_of_owner_and_terrain) {
    city town("Town", 41, 30, 1, 1);
    town.culture_level = 2;
    city coast("Coast", 45, 30, 2, 1);
    coast.culture_level = 1;
    city seam("Seam", 0, 30, 3, 1);
    seam.culture_level = 1;
    const struct step {
        const char* what;
        std::function<void(map&)> change;
    } steps[] = {
        {"paint land", [&](map&) { paint(30, 20, 50, 40, grass); }},
        {"set owners",
         [](map& w) {
             w.set_land_owner(4, 30, 20);
             w.set_land_owner(4, 30, 20);  // again: no double count
             w.set_land_owner(5, 10, 10);  // water does not count
             w.set_land_owner(4, -50, 21); // folded onto (30, 21)
             w.set_land_owner(4, 30, 70);  // outside: nothing
         }},
        {"release a tile", [](map& w) { w.set_land_owner(-1, 30, 21); }},
        {"grab land", [&](map& w) { w.add_city(&town, 41, 30); }},
        {"grab land at the coast", [&](map& w) { w.grab_land(&coast); }},
        {"grab land across the seam",
         [&](map& w) {
             // The claim around column 0 covers columns 79, 0 and 1. These two tiles are its only
             // land, so of nine tiles claimed two should count.
             w.set_terrain(79, 30, grass);
             w.set_terrain(0, 31, hills);
             w.grab_land(&seam);
         }},
        {"take a foreign city tile",
         [&](map& w) {
             // Hands the town's own tile to civilization 2 and lets the town take it back, so one
             // owner must lose a tile as the other gains it.
             w.set_land_owner(2, 41, 30);
             w.grab_land(&town);
         }},
        {"flood and drain owned tiles",
         [](map& w) {
             // Just this first change alters a count: (40, 30) lies in the town's claim and turns
             // from land to water. Going on to ocean must not subtract it again, and the two land
             // tiles below stay land.
             w.set_terrain(40, 30, sea);
             w.set_terrain(40, 30, ocean); // water to water
             w.set_terrain(46, 30, grass);
             w.set_terrain(42, 31, plains); // land to land
         }},
        {"make a coast", [](map& w) { w.make_coast_around(50, 30, sea); }},
        {"raise mountains", [](map& w) { w.raise_mountains(41, 30, 5); }},
        {"remove a civilization's land", [](map& w) { w.remove_civ_land(1); }},
        {"copy", [](map& w) { w = map(map(w)); }},
        {"clear every owner",
         [&](map& w) {
             // The counts must restart from zero here, or the claim that follows would be added on
             // top of the old figures.
             w.clear_land_owners();
             w.grab_land(&town);
         }},
        {"fill with ocean", [](map& w) { w.fill_ocean(); }},
        {"fill with land: no ocean class",
         [](map& w) {
             // The tile is water when it gets its owner, so it is not counted at that moment. Then
             // the classes in the table change without a call to the map, and fill_ocean must
             // leave counts that fit the new classes.
             w.set_land_owner(1, 3, 3);
             for (int t = 0; t < max_terrain_types; ++t)
                 if (w.resconf.terrain_type[t] == class_ocean)
                     w.resconf.terrain_type[t] = class_land;
             w.fill_ocean();
         }},
        {"resize", [](map& w) { w.resize(60, 50); }},
        {"generate",
         [&](map& w) {
             // An earlier step turned the ocean classes into land, so the tables are restored
             // before the map is rebuilt.
             w.resconf = terrain();
             w.resize(80, 60);
             w.grab_land(&town);
             // A fixed seed makes terrain drawn from std::rand come out the same on each run with
             // a given library.
             std::srand(3);
             w.generate_terrain();
         }},
    };
    // The check comes after each single step, and the message names the step, so a wrong count is
    // reported at the change that caused it.
    for (const step& s : steps) {
        s.change(m);
        EXPECT_TRUE(tess_test::land_counts_match(m, {1, 2, 3, 4, 5})) << "after: " << s.what;
    }
    EXPECT_GT(m.owned_land(1), 0); // the last steps left something to count
}

// A city needs at least one free tile between itself and the next, diagonals included: (11, 31)
// touches (10, 30), while (12, 31) is two columns away.
TEST_F(map_test, cities_need_room_and_suitable_terrain) {
    paint(0, 20, 79, 40, grass);
    m.set_terrain(50, 30, mountains);
    city c("Town", 10, 30, 0, 1);
    m.add_city(&c, 10, 30);
    EXPECT_FALSE(m.can_found_city_on(10, 30));
    EXPECT_FALSE(m.can_found_city_on(11, 31)); // diagonal neighbour
    EXPECT_TRUE(m.can_found_city_on(12, 31));
    EXPECT_FALSE(m.can_found_city_on(50, 30)); // mountains forbid cities
    EXPECT_FALSE(m.can_found_city_on(10, 10)); // ocean
    // Columns 79 and 0 are neighbours across the seam, so the distance rule must fold as well. Row
    // 25 is painted grass, which leaves the nearby city as the reason for refusal.
    city seam("Seam", 0, 25, 0, 2);
    m.add_city(&seam, 0, 25);
    EXPECT_FALSE(m.can_found_city_on(79, 25));
}

// A tile has at most one start and a civilization at most one tile. Asking for a taken tile
// changes nothing, so civilization 2 keeps (9, 9); moving it to (7, 7) frees (9, 9).
TEST_F(map_test, start_positions_belong_to_one_civilization_per_tile) {
    m.set_civ_start_position(coord(5, 5), 1);
    m.set_civ_start_position(coord(9, 9), 2);
    m.set_civ_start_position(coord(5, 5), 2); // civilization 1 starts there
    EXPECT_EQ(m.get_civ_start_position(2), coord(9, 9));
    m.set_civ_start_position(coord(7, 7), 2);
    EXPECT_EQ(m.start_position_owner(7, 7), 2);
    EXPECT_EQ(m.start_position_owner(9, 9), -1);
    m.set_civ_start_position(coord(-1, 4), 3);
    EXPECT_EQ(m.get_civ_start_position(3), coord(79, 4));
    EXPECT_EQ(m.start_position_owner(79, 4), 3);

    // Column 85 folds to 5, which hits the start of civilization 1. A civilization without a start
    // reads as (-1, -1).
    m.remove_start_position_at(coord(85, 5));
    EXPECT_EQ(m.get_civ_start_position(1), coord(-1, -1));
    // Civilization 3 on (79, 4) is the one left.
    m.remove_civ_start_position(2);
    EXPECT_EQ(m.get_start_positions().size(), 1u);
}

TEST_F(map_test, start_positions_off_the_map_or_of_no_civilization_are_refused) {
    // A map file could not hold them: loading refuses both.
    m.set_civ_start_position(coord(5, 60), 1); // rows do not wrap
    m.set_civ_start_position(coord(5, -1), 2);
    m.set_civ_start_position(coord(5, 5), -1);
    EXPECT_TRUE(m.get_start_positions().empty());
    m.set_civ_start_position(coord(5, 5), 1);
    // Without wrapping, 80 and -80 no longer fold to column 0. A refused request must also keep
    // the civilization's earlier start instead of clearing it.
    m.set_x_wrap(false);
    m.set_civ_start_position(coord(80, 5), 1);
    m.set_civ_start_position(coord(-80, 5), 1);
    EXPECT_EQ(m.get_civ_start_position(1), coord(5, 5));
    m.set_y_wrap(true);
    m.set_civ_start_position(coord(7, 61), 1); // now rows fold
    EXPECT_EQ(m.get_civ_start_position(1), coord(7, 1));
}

// A resident is the civilization of a unit or city on the tile. Without one, get_spot_resident
// gives -1, while get_spot_owner falls back to the land owner: civilization 2's warrior outranks
// owner 1 on (30, 30), but the empty (31, 30) belongs to 1.
TEST_F(map_test, spot_residents_come_before_cities_and_land_owners) {
    paint(30, 30, 32, 30, grass);
    m.set_land_owner(1, 30, 30);
    m.set_land_owner(1, 31, 30);
    unit visitor(1, warrior, 30, 30, 2, &types[warrior], 3);
    m.add_unit(&visitor);
    EXPECT_EQ(m.get_spot_resident(30, 30), 2);
    EXPECT_EQ(m.get_spot_owner(30, 30), 2);
    EXPECT_EQ(m.get_spot_resident(31, 30), -1);
    EXPECT_EQ(m.get_spot_owner(31, 30), 1);
    city c("Town", 32, 30, 3, 1);
    m.add_city(&c, 32, 30);
    EXPECT_EQ(m.get_spot_resident(32, 30), 3);
}

TEST_F(map_test, units_enter_and_leave_their_own_tile_lists) {
    unit a(1, warrior, 4, 4, 0, &types[warrior], 3);
    unit b(2, warrior, 4, 4, 0, &types[warrior], 3);
    unit off(3, warrior, -1, 4, 0, &types[warrior], 3);
    m.add_unit(&a);
    m.add_unit(&b);
    // Adding does not look for duplicates, so the list now holds a twice. The one remove_unit call
    // below drops both entries, taking the size from 3 to 1.
    m.add_unit(&a);
    m.add_unit(&off); // outside the grid: in no list (no folding)
    EXPECT_EQ(m.units_on_spot(4, 4).size(), 3u);
    EXPECT_EQ(m.units_on_spot(-1, 4).size(), 0u);
    m.remove_unit(&a);
    ASSERT_EQ(m.units_on_spot(4, 4).size(), 1u);
    EXPECT_EQ(m.units_on_spot(4, 4).front(), &b);
}

TEST_F(map_test, movement_follows_terrain_and_own_cities) {
    m.set_terrain(10, 10, sea);
    m.set_terrain(11, 10, grass);
    m.set_terrain(12, 10, ocean);
    city own("Own", 13, 10, 0, 1);
    city foreign("Foreign", 14, 10, 1, 1);
    m.set_terrain(13, 10, ocean); // a city on water, to show the own-city rule
    m.set_terrain(14, 10, ocean);
    m.add_city(&own, 13, 10);
    m.add_city(&foreign, 14, 10);
    struct case_ {
        int type, x;
        bool allowed;
    };
    // Columns 12 to 14 are all ocean. The own city on 13 lets in the warrior and the trireme,
    // which 12 refuses; the foreign city on 14 gives the warrior no such right, and the galleon
    // enters it because ocean suits it anyway.
    const case_ cases[] = {
        {warrior, 10, false}, {warrior, 11, true}, {warrior, 12, false}, {warrior, 13, true},
        {warrior, 14, false}, {trireme, 10, true}, {trireme, 11, false}, {trireme, 12, false},
        {trireme, 13, true},  {galleon, 10, true}, {galleon, 11, false}, {galleon, 12, true},
        {galleon, 14, true},
    };
    for (const case_& c : cases) {
        unit u(1, c.type, 0, 0, 0, &types[c.type], 3);
        EXPECT_EQ(m.can_move_to(&u, c.x, 10), c.allowed)
            << types[c.type].unit_name << " onto column " << c.x;
    }
    unit w(1, warrior, 11, 11, 0, &types[warrior], 3);
    EXPECT_FALSE(m.can_move_to(&w, 11, 60));
}

// The return value is the cost, or -1 when the move is impossible; the flag reports separately
// whether a road joins the two tiles. The cost is 1 with or without a road, so a caller has to
// read the flag to tell them apart.
TEST_F(map_test, move_cost_reports_roads_and_refusals) {
    paint(10, 10, 12, 10, grass);
    m.improve_terrain(10, 10, 0, improv_road);
    m.improve_terrain(11, 10, 0, improv_road);
    unit w(1, warrior, 10, 10, 0, &types[warrior], 3);
    bool road = true;
    EXPECT_EQ(m.get_move_cost(&w, 10, 10, 11, 10, &road), 1);
    EXPECT_TRUE(road);
    EXPECT_EQ(m.get_move_cost(&w, 11, 10, 12, 10, &road), 1);
    EXPECT_FALSE(road);
    // Set to true first, so the check proves that a refused move writes false and does not leave
    // the old value.
    road = true;
    EXPECT_EQ(m.get_move_cost(&w, 10, 10, 10, 11, &road), -1); // ocean
    EXPECT_FALSE(road);
    EXPECT_EQ(m.get_move_cost(&w, 10, 59, 10, 60, &road), -1); // outside
}

// Yields add up in parts, with a max of 0 meaning no cap. Irrigated wheat on grass is 2 + 1 + 2 =
// 5 food, cut to 2 by a cap of 2. A null advance set ignores resources altogether, whereas an
// empty set still counts wheat but not gold, which needs its advance.
TEST_F(map_test, tile_yields_add_city_improvements_river_resource_and_cap) {
    const std::set<unsigned int> none;
    const std::set<unsigned int> knows_gold{gold_advance};
    struct case_ {
        const char* what;
        int terrain, bits;
        bool river, with_city;
        int res;
        const std::set<unsigned int>* advances;
        int max, food, prod, comm;
    };
    const case_ cases[] = {
        {"plain grass", grass, 0, false, false, 0, &none, 0, 2, 0, 0},
        {"city tile", grass, improv_road, false, true, 0, &none, 0, 3, 1, 1},
        {"irrigated with river", grass, improv_irrigation, true, false, 0, &none, 0, 3, 0, 1},
        {"mined hills", hills, improv_mine, false, false, 0, &none, 0, 1, 1, 0},
        {"wheat ignored without advances", grass, 0, false, false, wheat, nullptr, 0, 2, 0, 0},
        {"wheat", grass, 0, false, false, wheat, &none, 0, 4, 0, 0},
        {"wheat capped", grass, improv_irrigation, false, false, wheat, &none, 2, 2, 0, 0},
        {"gold unknown", hills, 0, false, false, gold, &none, 0, 1, 0, 0},
        {"gold known", hills, improv_road, false, false, gold, &knows_gold, 0, 1, 0, 4},
        {"unknown resource id", grass, 0, false, false, 9, &none, 0, 2, 0, 0},
        {"bad terrain index", 17, improv_road, false, false, 0, &none, 0, 0, 0, 1},
    };
    for (const case_& c : cases) {
        // Besides clearing the tile, this drops the pointer to the previous case's town, which was
        // destroyed at the end of its loop pass.
        m.resize(80, 60);
        m.set_terrain(5, 5, c.terrain);
        m.improv_map.set(5, 5, c.bits);
        m.set_river(5, 5, c.river);
        m.set_resource(5, 5, c.res);
        city town("Town", 5, 5, 0, 1);
        // Placed directly in the layer, because add_city would also claim land and strip
        // improvements from the tile under test.
        if (c.with_city)
            m.city_map.set(5, 5, &town);
        // Starting from -1 shows that all three results are written, even when the yield is zero.
        int food = -1, prod = -1, comm = -1;
        m.get_resources_on_spot(5, 5, &food, &prod, &comm, c.advances, c.max);
        EXPECT_EQ(food, c.food) << c.what;
        EXPECT_EQ(prod, c.prod) << c.what;
        EXPECT_EQ(comm, c.comm) << c.what;
    }
    int food = -1, prod = -1, comm = -1;
    m.get_resources_on_spot(5, 60, &food, &prod, &comm, &none, 0);
    EXPECT_EQ(food + prod + comm, 0);
}

// The area is the 5 by 5 block without corners, and here it is all ocean with 1 food and 2
// commerce a tile: 21 and 42. At row 0 the two rows above are missing, 3 + 5 tiles, which leaves
// 13.
TEST_F(map_test, city_area_sums_twenty_one_tiles) {
    int food, prod, comm;
    m.get_total_city_resources(0, 30, &food, &prod, &comm, nullptr, 0);
    EXPECT_EQ(food, 21);
    EXPECT_EQ(prod, 0);
    EXPECT_EQ(comm, 42);
    m.get_total_city_resources(0, 0, &food, &prod, &comm, nullptr, 1);
    EXPECT_EQ(food, 13); // two rows are off the top
    EXPECT_EQ(comm, 13); // capped at 1 a tile

    // Packs the three yields into one number: 220 stands for 2 food, 2 production and no commerce.
    m.get_resources_by_terrain(plains, true, &food, &prod, &comm);
    EXPECT_EQ(food * 100 + prod * 10 + comm, 220);
    // Indices 16 and -1 have no terrain entry. The results must be set to zero and not keep the
    // values of the call before.
    m.get_resources_by_terrain(16, true, &food, &prod, &comm);
    EXPECT_EQ(food + prod + comm, 0);
    m.get_resources_by_terrain(-1, false, &food, &prod, &comm);
    EXPECT_EQ(food + prod + comm, 0);
}

// Diagonal neighbours count. (12, 12) has grass all round, while (10, 12) lies on the edge of the
// painted block. Neighbours off the map are not water, so the corner of an all-grass map is not
// coastal.
TEST_F(map_test, coastal_tiles_touch_water_and_the_outside_is_dry) {
    paint(10, 10, 14, 14, grass);
    EXPECT_TRUE(m.is_coastal(10, 12));
    EXPECT_FALSE(m.is_coastal(12, 12));
    m.set_x_wrap(false);
    m.resize(40, 40);
    paint(0, 0, 39, 39, grass);
    EXPECT_FALSE(m.is_coastal(0, 0));
    m.set_terrain(39, 1, sea);
    EXPECT_FALSE(m.is_coastal(0, 0)); // no wrapping across the seam
    // Turning wrapping on makes (39, 1) a diagonal neighbour of (0, 0), and the same sea tile now
    // counts.
    m.set_x_wrap(true);
    EXPECT_TRUE(m.is_coastal(0, 0));
}

// Both conditions must hold: the wheat alone is not enough until civilization 1 owns the tile.
// Coordinates fold, so (83, 3) is the same tile, and another resource or another civilization
// fails.
TEST_F(map_test, check_resource_wants_the_resource_on_own_land) {
    m.set_resource(3, 3, wheat);
    check_resource wants_wheat(&m, 1, wheat);
    EXPECT_FALSE(wants_wheat(coord(3, 3)));
    m.set_land_owner(1, 3, 3);
    EXPECT_TRUE(wants_wheat(coord(3, 3)));
    EXPECT_TRUE(wants_wheat(coord(83, 3)));
    EXPECT_FALSE(check_resource(&m, 1, gold)(coord(3, 3)));
    EXPECT_FALSE(check_resource(&m, 2, wheat)(coord(3, 3)));
}

} // namespace
