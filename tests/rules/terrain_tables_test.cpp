// Tests of the terrain table's queries and of the terrain.txt and
// resources.txt readers.
#include "rules/resource_configuration.hpp"
#include "rules/rule_readers.hpp"

#include "test_support.hpp"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Runs small terrain and resource texts through the rule file readers and checks the resulting
// tables together with the warnings printed on the way. The fixture's helper writes a text into
// its scratch directory, reads it back under a stream capture and can hand out the captured text
// and the path, which the expected warnings quote. Tests of the queries alone fill a
// resource_configuration by hand, without a file, and also ask about terrain numbers and classes
// outside the table.
struct terrain_tables_test : ::testing::Test {
    tess_test::scratch_dir dir;

    resource_configuration terrain(const std::string& content, std::string* err = nullptr,
                                   std::string* path = nullptr) {
        const std::string p = dir.write("terrain.txt", content);
        if (path)
            *path = p;
        // The capture has to be in place before the read, because it collects what the reader
        // prints; a load without warnings yields "".
        tess_test::captured_stream capture;
        resource_configuration r = read_terrain_file(p);
        const std::string text = capture.release();
        if (err)
            *err = text;
        return r;
    }
};

// Line i is named Ti and has class i % 5, so T7 gets class 2.
std::string terrain_lines(int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += "T" + std::to_string(i) + " 1 2 3 " + std::to_string(i % 5) + " 4 5 1111\n";
    return s;
}

TEST_F(terrain_tables_test, reads_columns_and_sets_work_defaults) {
    std::string err;
    // The comment line takes no slot, so Deep Water becomes terrain 0, and its quotes keep the two
    // words one token. Grass has a single flag digit; the missing ones count as off.
    const resource_configuration r = terrain("# comment\n"
                                             "\"Deep Water\" 1 0 2 4 0 0 0000\n"
                                             "Grass 2 1 3 1 5 6 1\n"
                                             "Rock 0 1 0 3 7 8 0111\n",
                                             &err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(r.resource_name[0], "Deep Water");
    EXPECT_EQ(r.resource_name[1], "Grass");
    EXPECT_EQ(r.food[1], 2);
    EXPECT_EQ(r.prod[1], 1);
    EXPECT_EQ(r.comm[1], 3);
    EXPECT_EQ(r.terrain_type[1], class_land);
    EXPECT_EQ(r.temperature[1], 5);
    EXPECT_EQ(r.humidity[1], 6);
    EXPECT_EQ(r.temperature[2], 7);
    EXPECT_EQ(r.humidity[2], 8);
    // flag 1 = city only; 0111 = everything but a city
    EXPECT_TRUE(r.can_found_city(1));
    EXPECT_FALSE(r.can_irrigate(1) || r.can_mine(1) || r.can_build_road(1));
    EXPECT_FALSE(r.can_found_city(2));
    EXPECT_TRUE(r.can_irrigate(2) && r.can_mine(2) && r.can_build_road(2));

    // No column of the text holds these values, so the reader has to set them itself.
    EXPECT_EQ(r.city_food_bonus, 1);
    EXPECT_EQ(r.city_prod_bonus, 1);
    EXPECT_EQ(r.city_comm_bonus, 0);
    EXPECT_EQ(r.irrigation_needed_turns, 3);
    EXPECT_EQ(r.mine_needed_turns, 4);
    EXPECT_EQ(r.road_needed_turns, 2);

    // Slots without a line: unnamed sea that yields and allows nothing.
    for (int t = 3; t < max_terrain_types; ++t) {
        EXPECT_EQ(r.resource_name[t], "");
        EXPECT_EQ(r.food[t] + r.prod[t] + r.comm[t], 0);
        EXPECT_TRUE(r.is_water(t));
        EXPECT_FALSE(r.can_found_city(t) || r.can_irrigate(t) || r.can_mine(t) ||
                     r.can_build_road(t));
    }
    // The three lines have classes 4, 1 and 3, so the first sea is slot 3, the first one without a
    // line.
    EXPECT_EQ(r.first_of_class(class_sea), 3);
    EXPECT_EQ(r.first_of_class(class_ocean), 0);
    EXPECT_EQ(r.first_of_class(class_land), 1);
    EXPECT_EQ(r.first_of_class(class_mountains), 2);
}

TEST_F(terrain_tables_test, more_than_sixteen_terrains_warn_once) {
    std::string err, path;
    // T0 to T15 fill the sixteen slots and T16 is the one line too many.
    const resource_configuration r = terrain(terrain_lines(17), &err, &path);
    EXPECT_EQ(err, "Warning: more than 16 parsed terrains will be ignored in " + path + ".\n");
    EXPECT_EQ(r.resource_name[15], "T15");

    // A table that is exactly full must stay silent; err is overwritten, so the earlier warning
    // cannot linger.
    terrain(terrain_lines(16), &err);
    EXPECT_EQ(err, "");
}

TEST_F(terrain_tables_test, wrong_lines_are_skipped_and_later_lines_move_up) {
    std::string err, path;
    // B has a name and six numbers, 7 tokens instead of 8. It uses up no slot, so C lands in slot
    // 1 rather than 2.
    const resource_configuration r =
        terrain("A 1 1 1 1 1 1 1\nB 1 1 1 1 1 1\nC 2 2 2 2 2 2 0\n", &err, &path);
    EXPECT_EQ(err,
              "Warning: parsing " + path +
                  " - line 2: parsed 7 tokens - wanted 8:\n\tB\n\t1\n\t1\n\t1\n\t1\n\t1\n\t1\n");
    EXPECT_EQ(r.resource_name[1], "C");
}

TEST(resource_configuration, queries_follow_class_and_flags) {
    resource_configuration r;
    // The position is the terrain number. The 7 is no known class, so terrain 5 must not pass as
    // water.
    const int classes[] = {class_sea, class_land, class_hills, class_mountains, class_ocean, 7};
    for (int t = 0; t < 6; ++t)
        r.terrain_type[t] = classes[t];
    EXPECT_TRUE(r.is_water(0) && r.is_water(4));
    EXPECT_FALSE(r.is_water(1) || r.is_water(2) || r.is_water(3) || r.is_water(5));
    EXPECT_TRUE(r.is_ocean(4));
    EXPECT_FALSE(r.is_ocean(0));
    EXPECT_TRUE(r.is_hills(2));
    EXPECT_FALSE(r.is_hills(3));
    EXPECT_TRUE(r.is_mountains(3));
    EXPECT_FALSE(r.is_mountains(2));

    // Each permission goes to a different terrain, so a query that reads the wrong flag array
    // gives a wrong answer below.
    r.allow_road[1] = true;
    r.allow_irrigation[2] = true;
    r.allow_mine[3] = true;
    // The last three rows pass the bare numbers 3, 8 and -1, which must be refused even though
    // terrain 1 allows roads and terrain 3 mines.
    struct improvement_case {
        int t, improv;
        bool want;
    } cases[] = {
        {0, improv_none, true},
        {1, improv_road, true},
        {2, improv_road, false},
        {2, improv_irrigation, true},
        {1, improv_irrigation, false},
        {3, improv_mine, true},
        {1, improv_mine, false},
        {1, 3, false},
        {3, 8, false},
        {1, -1, false},
    };
    for (const improvement_case& c : cases)
        EXPECT_EQ(r.can_have_improvement(c.t, c.improv), c.want) << c.t << " " << c.improv;

    for (int t : {-1, 16, 1000, INT_MIN, INT_MAX}) {
        // Slot 0 is sea and now allows a city and a road, so a query that fell back to it for a
        // bad terrain number would answer true and fail here.
        r.allow_city[0] = r.allow_road[0] = true;
        EXPECT_FALSE(r.is_water(t) || r.is_ocean(t) || r.is_hills(t) || r.is_mountains(t)) << t;
        EXPECT_FALSE(r.can_found_city(t) || r.can_irrigate(t) || r.can_mine(t) ||
                     r.can_build_road(t))
            << t;
        // Even improv_none, accepted on terrain 0 above, is refused when the terrain does not
        // exist.
        EXPECT_FALSE(r.can_have_improvement(t, improv_none)) << t;
    }
}

TEST(resource_configuration, first_of_class_caches_found_classes_only) {
    resource_configuration r;
    for (int t = 0; t < max_terrain_types; ++t)
        r.terrain_type[t] = class_land;
    r.terrain_type[5] = class_hills;
    r.terrain_type[9] = class_hills;
    // The lowest index wins: 5, not 9. Once a class has been found, later changes to terrain_type
    // go unnoticed, so the table must be final before such a query.
    EXPECT_EQ(r.first_of_class(class_hills), 5);
    EXPECT_EQ(r.class_cache[class_hills], 5);
    r.terrain_type[2] = class_hills; // the cache answers from now on
    EXPECT_EQ(r.first_of_class(class_hills), 5);

    // An absent class answers 0 and leaves -1 in the cache, so the second pass must scan again and
    // agree. The result 0 alone does not prove that slot 0 has the class.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r.first_of_class(class_ocean), 0);
        EXPECT_EQ(r.class_cache[class_ocean], -1);
    }
    EXPECT_EQ(r.first_of_class(-1), 0);
    EXPECT_EQ(r.first_of_class(terrain_class_count), 0);

    // A damaged cache entry (outside the table) is replaced by a fresh scan.
    r.class_cache[class_land] = 4000;
    EXPECT_EQ(r.first_of_class(class_land), 0);
    r.class_cache[class_hills] = -7;
    // The fresh scan sees the change made to slot 2 above, so the answer is now 2 instead of the
    // formerly cached 5.
    EXPECT_EQ(r.first_of_class(class_hills), 2);
}

TEST_F(terrain_tables_test, resource_file_columns_ids_and_skipped_lines) {
    const std::string path =
        dir.write("resources.txt", "# name food prod comm reserved advance t r t r t r t r\n"
                                   "Fish 2 0 1 9 3 1 10 2 20 3 30 4 40\n"
                                   "Short 1 1 1 1 1 1 1 1 1 1 1 1\n"
                                   "\"Gold Vein\" 0 0 4 0 0 14 20 0 0 0 0 0 0\n");
    tess_test::captured_stream capture;
    const resource_map rm = read_resource_file(path);
    EXPECT_EQ(capture.release(),
              "Warning: parsing " + path +
                  " - line 3: parsed 13 tokens - wanted 14:\n"
                  "\tShort\n\t1\n\t1\n\t1\n\t1\n\t1\n\t1\n\t1\n\t1\n\t1\n\t1\n\t1\n\t1\n");
    // Ids start at 1 and the skipped line uses none, so Gold Vein gets 2. The assertion stops the
    // test before at() could throw on a missing id.
    ASSERT_EQ(rm.size(), 2u);
    const resource& fish = rm.at(1);
    EXPECT_EQ(fish.resource_name, "Fish");
    EXPECT_EQ(fish.food, 2);
    EXPECT_EQ(fish.prod, 0);
    EXPECT_EQ(fish.comm, 1);
    EXPECT_EQ(fish.reserved, 9);
    EXPECT_EQ(fish.needed_advance, 3);
    // The last eight columns are pairs of terrain and rarity: k = 2 reads 3 and 30.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(fish.allowed_terrain[k], k + 1);
        EXPECT_EQ(fish.rarity[k], 10 * (k + 1));
    }
    const resource& gold = rm.at(2);
    EXPECT_EQ(gold.resource_name, "Gold Vein");
    // The file stores the terrain number plus one, so 14 admits terrain 13. By the same sum -1
    // would give 0, the mark of an empty slot, and therefore has to be refused separately.
    EXPECT_TRUE(gold.allowed_on(13));
    EXPECT_FALSE(gold.allowed_on(0));
    EXPECT_FALSE(gold.allowed_on(-1)); // empty slots match nothing

    resource one;
    one.allowed_terrain[0] = 1;
    EXPECT_TRUE(one.allowed_on(0));
    EXPECT_FALSE(one.allowed_on(1));
    EXPECT_FALSE(resource().allowed_on(0));
}

} // namespace
