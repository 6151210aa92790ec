// The ruleset loader: civilizations from civs.txt, which files are read, and the
// order in which a missing file stops it.
#include "engine/civilization.hpp"
#include "persist/ruleset_loader.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// The quotes keep a name of two words together as one column.
const char terrain_txt[] = "\"Deep Ocean\" 1 0 2 4 0 0 0000\n"
                           "Grass 2 1 1 1 5 4 1111\n";

class ruleset_loader : public ::testing::Test {
protected:
    tess_test::scratch_dir dir{true};
    // The folder name mini must match the ruleset name handed to parse_ruleset in the tests below.
    void write(const std::string& file, const std::string& text) {
        dir.write("rulesets/mini/rules/" + file, text);
    }
};

// The loader hands over civilizations as plain pointers that the caller must delete. Doing it in a
// destructor also covers a test that leaves early through a failed ASSERT.
struct owned_civs {
    std::vector<civilization*> list;
    ~owned_civs() {
        for (civilization* c : list)
            delete c;
    }
};

} // namespace

TEST_F(ruleset_loader, civilizations_come_from_civs_txt) {
    // Comment lines and the skipped line must not use up an id: Reds gets 0 and Blues, although
    // the third data line, gets 1.
    write("civs.txt", "# comment\n"
                      "Reds 200 30 30 Alpha Beta Gamma Delta Epsilon\n"
                      "Short 1 2 3\n"
                      "# between\n"
                      "Blues 30 90 220 \"Sea Gate\"\n");
    owned_civs civs;
    tess_test::captured_stream err(2);
    // A null pointer means that the table is not wanted. No other rules file exists here, so
    // trying to open one would end the load with an exception.
    parse_ruleset("mini", &civs.list, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(err.release().empty()); // the 4-token line is skipped with a warning
    ASSERT_EQ(civs.list.size(), 2u);
    const civilization& reds = *civs.list[0];
    EXPECT_EQ(reds.civname, "Reds");
    EXPECT_EQ(reds.civ_id, 0u);
    EXPECT_EQ(reds.col, color(200, 30, 30));
    EXPECT_EQ(reds.city_names,
              (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}));
    // The file supplies only name, colour and cities; the links to a map, a government and the
    // improvement table stay null until a game sets them.
    EXPECT_EQ(reds.game_map, nullptr);
    EXPECT_EQ(reds.gov, nullptr);
    EXPECT_EQ(reds.improvement_table, nullptr);
    EXPECT_FALSE(reds.barbarian);
    EXPECT_EQ(civs.list[1]->civname, "Blues");
    EXPECT_EQ(civs.list[1]->civ_id, 1u);
    EXPECT_EQ(civs.list[1]->city_names, std::vector<std::string>{"Sea Gate"});
}

TEST_F(ruleset_loader, only_the_files_asked_for_are_read) {
    write("terrain.txt", terrain_txt); // and no civs.txt at all
    resource_configuration terrain;
    parse_ruleset("mini", nullptr, nullptr, nullptr, nullptr, &terrain, nullptr, nullptr);
    // Terrain ids follow the order of the lines, starting at 0.
    EXPECT_EQ(terrain.resource_name[0], "Deep Ocean");
    EXPECT_EQ(terrain.resource_name[1], "Grass");
    EXPECT_EQ(terrain.terrain_type[1], class_land);
}

TEST_F(ruleset_loader, a_missing_file_stops_the_load_after_what_was_read) {
    write("civs.txt", "Reds 200 30 30 Alpha\n");
    // This file is present and valid, yet must stay unread: units.txt comes before it in the
    // loading order and is missing.
    write("discoveries.txt", "Bronze 10 0 0 0 0\n");
    owned_civs civs;
    unit_configuration_map units;
    // An entry from before the call shows whether the table is cleared before its file has been
    // opened.
    units[5].unit_name = "old";
    advance_map advances;
    city_improvement_map improvements;
    resource_configuration terrain;
    government_map governments;
    resource_map resources;
    // Caught by hand because the message is checked too, and it must name the full path of the
    // missing file.
    try {
        parse_ruleset("mini", &civs.list, &units, &advances, &improvements, &terrain, &governments,
                      &resources);
        FAIL() << "no error for the missing units.txt";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not open file ./rulesets/mini/rules/units.txt");
    }
    // What was read before the error stays with the caller, who still has to free it; owned_civs
    // does so here.
    EXPECT_EQ(civs.list.size(), 1u);
    EXPECT_EQ(units.count(5), 1u); // untouched
    EXPECT_TRUE(advances.empty()); // never opened
}
