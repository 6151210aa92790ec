// Tests of the units.txt, discoveries.txt, improvs.txt and governments.txt
// readers, and of every reader's handling of missing and broken files.
#include "rules/rule_readers.hpp"

#include "test_support.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Gives each reader short rule files and checks which column ends up in which member. The mapping
// tests write distinct numbers into neighbouring columns, so that two swapped columns are noticed.
// They also fix the numbering: units count from 0, the other tables from 1. The last two tests run
// all six readers through one table of named functions, first on a missing file, which must throw,
// and then on damaged content, which must not.
struct rule_readers_test : ::testing::Test {
    tess_test::scratch_dir dir;
};

TEST_F(rule_readers_test, unit_columns_map_to_members) {
    // The first line fills all 17 columns: name, moves, strength, cost, population, advance, four
    // resources, carried units, class, four bonuses and the flags. The other lines exist for their
    // flags.
    const std::string path =
        dir.write("units.txt", "# units\n"
                               "\"Heavy Horse\" 2 3 40 1 5 6 7 8 9 2 12 c:50 4:100 0 x:1 1010\n"
                               "Galley 3 1 30 0 0 0 0 0 0 2 4 0 0 0 0 0010\n"
                               "Carrack 4 2 60 0 0 0 0 0 0 3 4 0 0 0 0 0001\n"
                               "Pioneer 1 0 30 1 0 0 0 0 0 0 0 0 0 0 0 1000\n"
                               "Guard 1 2 20 0 0 0 0 0 0 0 1 0 0 0 0 0\n");
    tess_test::captured_stream capture;
    const unit_configuration_map units = read_unit_file(path);
    EXPECT_EQ(capture.release(), "");
    ASSERT_EQ(units.size(), 5u);
    EXPECT_EQ(units.begin()->first, 0);

    const unit_configuration& u = units.at(0);
    EXPECT_EQ(u.unit_name, "Heavy Horse");
    EXPECT_EQ(u.max_moves, 2);
    EXPECT_EQ(u.max_strength, 3);
    EXPECT_EQ(u.production_cost, 40);
    EXPECT_EQ(u.population_cost, 1);
    EXPECT_EQ(u.needed_advance, 5);
    // Resource columns hold 6, 7, 8 and 9 in order, so slot k must contain 6 + k.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(u.needed_resources[k], 6 + k);
    EXPECT_EQ(u.carry_units, 2);
    EXPECT_EQ(u.unit_class, 12);
    EXPECT_EQ(u.bonuses[0].bonus_type, bonus_against_city);
    EXPECT_EQ(u.bonuses[0].bonus_amount, 50);
    EXPECT_EQ(u.bonuses[1].bonus_type, bonus_against_class);
    EXPECT_EQ(u.bonuses[1].unit_class, 4);
    EXPECT_EQ(u.bonuses[1].bonus_amount, 100);
    EXPECT_EQ(u.bonuses[2].bonus_type, bonus_none);
    // The token x:1 has no class number before its colon and counts as no bonus, like the plain 0
    // before it.
    EXPECT_EQ(u.bonuses[3].bonus_type, bonus_none);
    EXPECT_TRUE(u.settler);
    EXPECT_FALSE(u.worker);
    EXPECT_TRUE(u.sea_unit);
    EXPECT_FALSE(u.ocean_unit);

    // The flag digits stand for settler, worker, sea and ocean in that order. Guard has a single
    // 0, so its three missing digits must read as false.
    struct flag_case {
        int id;
        bool settler, worker, sea, ocean;
    } cases[] = {{1, false, false, true, false},
                 {2, false, false, false, true},
                 {3, true, false, false, false},
                 {4, false, false, false, false}};
    for (const flag_case& c : cases) {
        const unit_configuration& t = units.at(c.id);
        EXPECT_EQ(t.settler, c.settler) << t.unit_name;
        EXPECT_EQ(t.worker, c.worker) << t.unit_name;
        EXPECT_EQ(t.sea_unit, c.sea) << t.unit_name;
        EXPECT_EQ(t.ocean_unit, c.ocean) << t.unit_name;
    }
}

TEST_F(rule_readers_test, unit_line_with_sixteen_tokens_is_skipped) {
    const std::string path = dir.write("units.txt", "\n"
                                                    "Short 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0\n"
                                                    "Whole 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    tess_test::captured_stream capture;
    const unit_configuration_map units = read_unit_file(path);
    EXPECT_EQ(capture.release(),
              "Warning: parsing " + path +
                  " - line 2: parsed 16 tokens - wanted 17:\n"
                  "\tShort\n\t1\n\t1\n\t1\n\t0\n\t0\n\t0\n\t0\n\t0\n\t0\n\t0\n\t0\n\t0\n\t0\n"
                  "\t0\n\t0\n");
    ASSERT_EQ(units.size(), 1u);
    // Whole gets id 0 although it is the second unit line: a refused line uses up no number, so
    // the ids stay without gaps.
    EXPECT_EQ(units.at(0).unit_name, "Whole");
}

TEST_F(rule_readers_test, discoveries_number_from_one_with_prerequisites) {
    const std::string path = dir.write("discoveries.txt", "# name cost needs\n"
                                                          "\"Fire Making\" 20 0 0 0 0\n"
                                                          "Smithing 55 1 7 8 9\n");
    const advance_map advances = read_discovery_file(path);
    ASSERT_EQ(advances.size(), 2u);
    const advance& a = advances.at(1);
    EXPECT_EQ(a.advance_id, 1u);
    EXPECT_EQ(a.advance_name, "Fire Making");
    EXPECT_EQ(a.cost, 20);
    const advance& b = advances.at(2);
    EXPECT_EQ(b.advance_id, 2u);
    EXPECT_EQ(b.cost, 55);
    // The file has only two discoveries, yet 7, 8 and 9 must come through unchanged; the reader
    // stores prerequisites without looking them up.
    const unsigned int want[4] = {1, 7, 8, 9};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(b.needed_advances[k], want[k]);
}

TEST_F(rule_readers_test, improvement_columns_map_to_members) {
    // The flag digits stand for barracks, granary and palace, from left to right. Each line sets
    // just one of them, so 001 must give a palace and nothing else.
    const std::string path = dir.write("improvs.txt", "\"Royal Court\" 100 3 11 12 13 14 15 001\n"
                                                      "Silo 60 0 0 0 0 0 0 010\n"
                                                      "Camp 40 0 0 0 0 0 0 100\n");
    const city_improvement_map improvs = read_improvement_file(path);
    ASSERT_EQ(improvs.size(), 3u);
    const city_improvement& p = improvs.at(1);
    EXPECT_EQ(p.improv_id, 1u);
    EXPECT_EQ(p.improv_name, "Royal Court");
    EXPECT_EQ(p.cost, 100);
    EXPECT_EQ(p.needed_advance, 3);
    EXPECT_EQ(p.tax_bonus, 11);
    EXPECT_EQ(p.science_bonus, 12);
    EXPECT_EQ(p.defense_bonus, 13);
    EXPECT_EQ(p.culture, 14);
    EXPECT_EQ(p.reserved, 15);
    EXPECT_TRUE(p.palace);
    EXPECT_FALSE(p.granary || p.barracks);
    EXPECT_TRUE(improvs.at(2).granary);
    EXPECT_FALSE(improvs.at(2).palace || improvs.at(2).barracks);
    EXPECT_TRUE(improvs.at(3).barracks);
    EXPECT_FALSE(improvs.at(3).palace || improvs.at(3).granary);
    EXPECT_EQ(improvs.at(3).improv_id, 3u);
}

TEST_F(rule_readers_test, government_columns_differ_from_member_order) {
    // The columns after the name are reserved, tile yield, free units, free units per city and
    // upkeep. Despots has 1 and 3 in the two free-unit columns, so swapping them would be noticed.
    const std::string path = dir.write("governments.txt", "Despots 0 2 1 3 1\n"
                                                          "Anarchy 7 0 0 0 0\n");
    const government_map govs = read_government_file(path);
    ASSERT_EQ(govs.size(), 2u);
    const government& g = govs.at(1);
    EXPECT_EQ(g.gov_id, 1u);
    EXPECT_EQ(g.gov_name, "Despots");
    EXPECT_EQ(g.reserved, 0);
    EXPECT_EQ(g.max_tile_yield, 2);
    EXPECT_EQ(g.free_units, 1);
    EXPECT_EQ(g.free_units_per_city, 3);
    EXPECT_EQ(g.unit_upkeep, 1);
    EXPECT_EQ(govs.at(2).gov_id, 2u);
    EXPECT_EQ(govs.at(2).reserved, 7);
    EXPECT_EQ(govs.at(2).unit_upkeep, 0); // the file's value, not the constructor's 1
}

// The function returns nothing, which lets readers with different result types share one table;
// the tests using it look only at exceptions.
struct named_reader {
    const char* name;
    std::function<void(const std::string&)> read;
};

const named_reader readers[] = {
    {"terrain", [](const std::string& p) { read_terrain_file(p); }},
    {"resources", [](const std::string& p) { read_resource_file(p); }},
    {"units", [](const std::string& p) { read_unit_file(p); }},
    {"discoveries", [](const std::string& p) { read_discovery_file(p); }},
    {"improvements", [](const std::string& p) { read_improvement_file(p); }},
    {"governments", [](const std::string& p) { read_government_file(p); }},
};

TEST_F(rule_readers_test, missing_file_throws_with_its_path) {
    const std::string missing = dir.path() + "/absent.txt";
    for (const named_reader& r : readers) {
        try {
            r.read(missing);
            // ADD_FAILURE records the problem and goes on, so one reader that does not throw does
            // not hide the others.
            ADD_FAILURE() << r.name << ": no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Could not open file " + missing) << r.name;
        }
    }
}

TEST_F(rule_readers_test, broken_files_never_crash) {
    std::string binary;
    unsigned seed = 99;
    for (int i = 0; i < 30000; ++i) {
        // A fixed seed gives the same bytes on every run, and the unsigned product wraps by
        // definition.
        seed = seed * 1664525u + 1013904223u;
        const char c = static_cast<char>(seed >> 24);
        // The separators are decided by other bits than the character itself. About one byte in
        // eight becomes a newline and a quarter of the rest a space, so the noise falls into lines
        // with several tokens instead of one long token.
        binary += (seed & 0x700) == 0 ? '\n' : (seed & 0x3000) == 0 ? ' ' : c;
    }
    std::string numbers_only; // many tokens per line, every count
    // Lines of 1 to 19 tokens include the 17 that a unit line needs, so some lines pass the count
    // check and their values, too large for an int, reach the converters.
    for (int n = 1; n < 20; ++n) {
        for (int i = 0; i < n; ++i)
            numbers_only += "99999999999999 ";
        numbers_only += "\n";
    }
    const std::string inputs[] = {"", binary, std::string(100000, 'z'), numbers_only,
                                  "only a line without a newline"};
    for (const std::string& input : inputs) {
        const std::string path = dir.write("broken.txt", input);
        for (const named_reader& r : readers) {
            // Collects the many warnings these inputs cause; their text is not checked, and each
            // reader gets a capture of its own.
            tess_test::captured_stream capture;
            EXPECT_NO_THROW(r.read(path)) << r.name;
        }
    }
}

} // namespace
