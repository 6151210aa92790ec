// The graphics lists and the graphics set's description read from a ruleset.
#include "graphics/gfx_config.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

namespace {

using list = std::vector<std::string>;

// Checks how image lists are read from text files and how a whole graphics configuration is filled
// from a ruleset's directory. The list tests call read_gfx_list directly with a prefix and a path;
// the configuration tests go through load_gfx_config, which finds its files relative to the
// working directory. Both groups write their input into scratch directories, and where silence
// matters they capture stderr before the call.
TEST(read_gfx_list, skips_blank_lines_and_trims_every_entry) {
    struct case_ {
        const char* label;
        const char* content;
        list expected;
    } cases[] = {
        {"blank lines between entries",
         "a.png\n\n  \nb.png\n\t\nc.png\n",
         {"./gfx/a.png", "./gfx/b.png", "./gfx/c.png"}},
        {"spaces around a name", "   tank.png   \n", {"./gfx/tank.png"}},
        {"carriage returns and tabs",
         "a.png\r\n\tb.png\t\r\n\v\f\r\n",
         {"./gfx/a.png", "./gfx/b.png"}},
        {"inner spaces kept", "  my tank.png \n", {"./gfx/my tank.png"}},
        {"no final line feed", "a.png\nb.png", {"./gfx/a.png", "./gfx/b.png"}},
        {"only blank lines", "\n \n\t\n", {}},
        {"empty file", "", {}},
    };
    tess_test::scratch_dir dir;
    // Each case overwrites the same list.txt, and its label tells a failure apart. A line is
    // dropped when trimming leaves nothing: the last line of the carriage-return case is only
    // \v\f\r, so two entries remain out of three lines.
    for (const auto& c : cases)
        EXPECT_EQ(read_gfx_list("./gfx/", dir.write("list.txt", c.content)), c.expected) << c.label;
}

TEST(read_gfx_list, a_missing_file_gives_an_empty_list_without_a_message) {
    tess_test::scratch_dir dir;
    tess_test::captured_stream err;
    EXPECT_TRUE(read_gfx_list("./gfx/", dir.path() + "/missing.txt").empty());
    EXPECT_TRUE(read_gfx_list("./gfx/", dir.path()).empty()); // a directory
    EXPECT_EQ(err.release(), "");
}

TEST(load_gfx_config, reads_the_three_lists_of_the_ruleset_and_sets_the_fixed_paths) {
    // The flag makes the scratch directory the working directory, which the relative rulesets path
    // needs.
    tess_test::scratch_dir dir(true);
    dir.write("rulesets/mod/rules/terrain-gfx.txt", "sea.png\nland.png\n");
    dir.write("rulesets/mod/rules/units-gfx.txt", "\nwarrior.png\n\n  tank.png \n");
    dir.write("rulesets/mod/rules/resources-gfx.txt", "gold.png\n");
    gfx_config config;
    // Old entries are planted so that appending to the lists, instead of replacing them, would
    // make the comparisons below fail.
    config.road_files = {"stale"};
    config.river_files = {"stale"};
    load_gfx_config("mod", config);
    EXPECT_EQ(config.terrain_files, (list{"./gfx/sea.png", "./gfx/land.png"}));
    EXPECT_EQ(config.unit_files, (list{"./gfx/warrior.png", "./gfx/tank.png"}));
    EXPECT_EQ(config.resource_files, (list{"./gfx/gold.png"}));
    // The order matters as much as the names, since images are later stored by position: roads run
    // column by column from west to east with the plain tile in the middle, at index 4, while the
    // plain river tile comes last.
    EXPECT_EQ(config.road_files,
              (list{"./gfx/road_nw.png", "./gfx/road_w.png", "./gfx/road_sw.png",
                    "./gfx/road_n.png", "./gfx/road.png", "./gfx/road_s.png", "./gfx/road_ne.png",
                    "./gfx/road_e.png", "./gfx/road_se.png"}));
    EXPECT_EQ(config.river_files,
              (list{"./gfx/river_n.png", "./gfx/river_w.png", "./gfx/river_e.png",
                    "./gfx/river_s.png", "./gfx/river.png"}));
    EXPECT_EQ(config.default_unit_file, "./gfx/empty.png");
    EXPECT_EQ(config.city_file, "./gfx/city.png");
    EXPECT_EQ(config.food_icon_file, "./gfx/food_icon.png");
    EXPECT_EQ(config.prod_icon_file, "./gfx/prod_icon.png");
    EXPECT_EQ(config.comm_icon_file, "./gfx/comm_icon.png");
    EXPECT_EQ(config.irrigation_file, "./gfx/irrigation.png");
    EXPECT_EQ(config.mine_file, "./gfx/mine.png");
}

TEST(load_gfx_config, a_ruleset_without_lists_replaces_earlier_lists_by_empty_ones) {
    tess_test::scratch_dir dir(true);
    gfx_config config;
    config.terrain_files = {"old.png"};
    config.unit_files = {"old.png"};
    config.resource_files = {"old.png"};
    tess_test::captured_stream err;
    load_gfx_config("absent", config);
    EXPECT_EQ(err.release(), "");
    EXPECT_TRUE(config.terrain_files.empty());
    EXPECT_TRUE(config.unit_files.empty());
    EXPECT_TRUE(config.resource_files.empty());
    // Roads and rivers do not depend on the ruleset's files, so their 9 and 5 paths are set even
    // when the ruleset does not exist.
    EXPECT_EQ(config.road_files.size(), 9u);
    EXPECT_EQ(config.river_files.size(), 5u);
}

} // namespace
