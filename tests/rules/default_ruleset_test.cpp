// Loads the shipped default ruleset with the rule readers and checks that it
// reads without warnings and hangs together (ids, classes, special flags).
#include "rules/rule_file.hpp"
#include "rules/rule_readers.hpp"

#include "test_support.hpp"

#include <gtest/gtest.h>

namespace {

// Reads every file of the shipped default ruleset and checks the tables against each other. All
// readers run first under one capture, so a single warning from any of them fails the test. The
// later blocks use the loaded tables together: resources are checked against the terrain count,
// and units, improvements and resources against the discoveries. Zero stands for no requirement
// throughout, so it is let through before each lookup.
const std::string rules_dir = std::string(TESS_DATA_DIR) + "/rulesets/default/rules";

TEST(default_ruleset, loads_quietly_and_is_coherent) {
    tess_test::captured_stream capture;
    const resource_configuration terrain = read_terrain_file(rules_dir + "/terrain.txt");
    const resource_map resources = read_resource_file(rules_dir + "/resources.txt");
    const unit_configuration_map units = read_unit_file(rules_dir + "/units.txt");
    const advance_map advances = read_discovery_file(rules_dir + "/discoveries.txt");
    const city_improvement_map improvs = read_improvement_file(rules_dir + "/improvs.txt");
    const government_map governments = read_government_file(rules_dir + "/governments.txt");
    const std::vector<token_line> civs = parse_file(rules_dir + "/civs.txt", 5, true);
    // A line with the wrong number of tokens is dropped with a warning, so silence here also means
    // that no line was lost.
    EXPECT_EQ(capture.release(), "");

    // Terrain: every class present, ocean first among water, varied climates.
    int terrain_count = 0;
    // Terrains fill the array from slot 0 and the first empty name ends them. The bound is tested
    // first so that a full array is not read past its end.
    while (terrain_count < max_terrain_types && !terrain.resource_name[terrain_count].empty())
        ++terrain_count;
    ASSERT_GT(terrain_count, 0);
    for (int k = 0; k < terrain_class_count; ++k) {
        // Looking the class up and reading it back from the found slot fails for a class that no
        // terrain has.
        const int t = terrain.first_of_class(k);
        EXPECT_EQ(terrain.terrain_type[t], k) << "class " << k;
    }
    const int ocean = terrain.first_of_class(class_ocean);
    for (int t = 0; t < ocean; ++t)
        EXPECT_FALSE(terrain.is_water(t)) << "water before the ocean: " << t;
    int land = 0, low_temp = 0, high_temp = 0, dry = 0, wet = 0;
    for (int t = 0; t < terrain_count; ++t) {
        if (terrain.terrain_type[t] != class_land)
            continue;
        ++land;
        // Each comparison adds 0 or 1, and one terrain can count for both a temperature and a
        // humidity group.
        low_temp += terrain.temperature[t] >= 1 && terrain.temperature[t] <= 3;
        high_temp += terrain.temperature[t] >= 7 && terrain.temperature[t] <= 9;
        dry += terrain.humidity[t] >= 1 && terrain.humidity[t] <= 3;
        wet += terrain.humidity[t] >= 7 && terrain.humidity[t] <= 9;
    }
    EXPECT_GE(land, 6);
    // The product is positive only if all four counts are; 2 * 3 * 0 * 4 would give 0 and fail.
    EXPECT_GT(low_temp * high_temp * dry * wet, 0);
    EXPECT_TRUE(terrain.can_found_city(terrain.first_of_class(class_land)));
    EXPECT_FALSE(terrain.can_found_city(ocean));

    // Resources sit on terrains that exist and need discoveries that exist.
    EXPECT_GE(resources.size(), 8u);
    for (const auto& [id, r] : resources) {
        int slots = 0;
        for (int k = 0; k < 4; ++k) {
            // Zero marks an unused slot, so terrain numbers here run from 1 to terrain_count,
            // while the terrain arrays are indexed from 0. With 12 terrains, 12 is still valid.
            if (r.allowed_terrain[k] == 0)
                continue;
            ++slots;
            EXPECT_GE(r.allowed_terrain[k], 1) << r.resource_name;
            EXPECT_LE(r.allowed_terrain[k], terrain_count) << r.resource_name;
            EXPECT_GT(r.rarity[k], 0) << r.resource_name;
        }
        EXPECT_GT(slots, 0) << r.resource_name;
        EXPECT_TRUE(r.needed_advance == 0 || advances.count(r.needed_advance)) << r.resource_name;
    }

    // Units: ids from 0, settlers, workers, both kinds of ship, land military.
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.begin()->first, 0);
    bool settler = false, worker = false, coastal = false, ocean_ship = false;
    int land_military = 0;
    for (const auto& [id, u] : units) {
        settler |= u.settler;
        worker |= u.worker;
        // A ship counts only if it can carry units; a warship without room does not satisfy this.
        coastal |= u.sea_unit && u.carry_units > 0;
        ocean_ship |= u.ocean_unit && u.carry_units > 0;
        land_military += !u.sea_unit && !u.ocean_unit && u.max_strength > 0;
        EXPECT_TRUE(u.needed_advance == 0 || advances.count(u.needed_advance)) << u.unit_name;
        for (int r : u.needed_resources)
            EXPECT_TRUE(r == 0 || resources.count(r)) << u.unit_name;
    }
    EXPECT_TRUE(settler && worker && coastal && ocean_ship);
    EXPECT_GE(land_military, 4);

    // Discoveries: prerequisites exist and come earlier (no cycles).
    EXPECT_GE(advances.size(), 15u);
    for (const auto& [id, a] : advances)
        for (unsigned int need : a.needed_advances)
            EXPECT_TRUE(need == 0 || (advances.count(need) && need < id)) << a.advance_name;

    // Improvements: palace, granary and barracks exist.
    bool palace = false, granary = false, barracks = false;
    for (const auto& [id, c] : improvs) {
        palace |= c.palace;
        granary |= c.granary;
        barracks |= c.barracks;
        EXPECT_TRUE(c.needed_advance == 0 || advances.count(c.needed_advance)) << c.improv_name;
    }
    EXPECT_TRUE(palace && granary && barracks);

    // The anarchy id is a constant in the code, so the file must keep an entry at that position.
    EXPECT_TRUE(governments.count(anarchy_government_id));
    EXPECT_GE(governments.size(), 3u);

    // Lines with fewer than 5 tokens were already dropped by parse_file, so a broken civilization
    // would show up as a count below 8.
    ASSERT_EQ(civs.size(), 8u);
    for (const token_line& civ : civs)
        EXPECT_GE(civ.size(), 5u) << civ[0];
}

} // namespace
