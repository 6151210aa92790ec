// The tool's info, check, generate and diff commands run as a user would: their output on
// small maps, their exit statuses and their JSON read back.
#include "tool_fixture.hpp"

#include "default_tables.hpp"

#include "persist/map_files.hpp"
#include "world/seeded_map.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace maptool_test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(maptool_info, shows_size_wrapping_land_terrain_resources_rivers_and_starts) {
    const tool_fixture f;
    map m = f.clean_duo_map();
    // One of the 1296 meadow tiles becomes hills, so meadow is expected at 1295 while the land
    // total stays the same.
    m.set_terrain(5, 5, hills);
    m.set_resource(5, 5, 8); // iron
    m.set_river(6, 6, true);
    m.set_river(6, 7, true);
    const std::string file = f.save(m, "island.map");

    // The file is given by its bare name, and the report must show it in just that form. The JSON
    // run below uses the path that save returned.
    const tool_run text = f.run({"info", "-r", "duo", "island.map"});
    EXPECT_EQ(text.status, 0) << text.err;
    // The checks compare whole lines, so the padding of the columns is part of what is tested.
    const std::vector<std::string> lines = lines_of(text.out);
    EXPECT_THAT(lines, Contains("file: island.map"));
    EXPECT_THAT(lines, Contains("size: 40 x 40 (1600 tiles)"));
    EXPECT_THAT(lines, Contains("wrapping: columns"));
    EXPECT_THAT(lines, Contains("land: 1296 tiles (81.0%)"));
    EXPECT_THAT(lines, Contains("rivers: 2 tiles"));
    EXPECT_THAT(lines, Contains("  Meadow               1295"));
    EXPECT_THAT(lines, Contains("  Hills                1"));
    EXPECT_THAT(lines, Contains("  Iron                 1"));
    EXPECT_THAT(lines, Contains("  Varossi              10,20"));
    EXPECT_THAT(lines, Contains("  Keltheni             30,20"));

    const tool_run json = f.run({"info", "--json", "-r", "duo", file});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["width"], 40);
    EXPECT_EQ(j["height"], 40);
    EXPECT_EQ(j["wrap_x"], true);
    EXPECT_EQ(j["wrap_y"], false);
    EXPECT_EQ(j["land_tiles"], 1296);
    // The JSON has the unrounded share, 1296 / 1600 = 0.81, where the text shows 81.0%.
    EXPECT_DOUBLE_EQ(j["land_share"].get<double>(), 1296.0 / 1600.0);
    EXPECT_EQ(j["river_tiles"], 2);
    EXPECT_EQ(j["terrain"][meadow]["name"], "Meadow");
    EXPECT_EQ(j["terrain"][meadow]["tiles"], 1295);
    // Whatever is not land on this map is deep ocean: 1600 - 1296 = 304 tiles.
    EXPECT_EQ(j["terrain"][deep_ocean]["tiles"], 1600 - 1296);
    // Resource numbers start at 1 but the list starts at 0, so iron, set as 8 above, is entry 7.
    // Terrain entries are found by the terrain number itself.
    EXPECT_EQ(j["resources"][7]["name"], "Iron");
    EXPECT_EQ(j["resources"][7]["tiles"], 1);
    // The size is asserted before the entries are read, because indexing past the end of a const
    // JSON array is undefined.
    ASSERT_EQ(j["start_positions"].size(), 2u);
    EXPECT_EQ(j["start_positions"][1]["name"], "Keltheni");
    EXPECT_EQ(j["start_positions"][1]["x"], 30);
    EXPECT_EQ(j["start_positions"][1]["y"], 20);
}

TEST(maptool_check, prints_problems_balance_and_summary_with_the_exit_status) {
    const tool_fixture f;
    f.save(f.clean_duo_map(), "clean.map");
    const tool_run clean = f.run({"check", "-r", "duo", "clean.map"});
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_EQ(lines_of(clean.out).back(), "no problems");
    // Meadow yields 2/0/1; the city tile 3/1/2 with its bonus and road, capped at 2 by the
    // government a new civilization has (Chiefdom): 2/1/2, and each citizen on meadow 2/0/1.
    EXPECT_THAT(clean.out,
                HasSubstr("  Varossi                10,20    4/1/3  18/1/10  land 49\n"));

    map warned = f.clean_duo_map();
    // Keltheni moves from 30,20 to 16,20. Varossi stands at 10,20, so the distance is 6, below the
    // limit of 10.
    warned.set_civ_start_position(coord(16, 20), 1); // 6 tiles from Varossi
    f.save(warned, "warned.map");
    // Warnings alone leave the status at 0; with --strict the same map gives 1.
    EXPECT_EQ(f.run({"check", "-r", "duo", "warned.map"}).status, 0);
    const tool_run strict = f.run({"check", "--strict", "-r", "duo", "warned.map"});
    EXPECT_EQ(strict.status, 1);
    // Problems are printed ahead of the balance table, so the warning is the first line.
    EXPECT_EQ(lines_of(strict.out).front(),
              "16,20: warning: the starts of Varossi and Keltheni are 6 tiles apart, closer "
              "than 10");

    // Removing the start of Varossi also removes the pair that was too close, so the earlier
    // warning goes and two errors are left.
    map broken = warned;
    broken.set_river(0, 0, true);
    broken.remove_civ_start_position(0);
    f.save(broken, "broken.map");
    const tool_run errors = f.run({"check", "-r", "duo", "broken.map"});
    EXPECT_EQ(errors.status, 1);
    // The whole output is compared, in order. A problem that belongs to no tile is shown at -1,-1,
    // and a civilization without a start gets no line in the balance.
    EXPECT_THAT(lines_of(errors.out),
                ElementsAre("0,0: error: Rivers cannot run on Deep Ocean",
                            "-1,-1: error: Varossi has no start position",
                            "balance (food/production/commerce at founding and at size 8, land "
                            "within 3 tiles):",
                            "  Keltheni               16,20    4/1/3  18/1/10  land 49",
                            "2 errors, 0 warnings"));

    const tool_run json = f.run({"check", "--json", "-r", "duo", "broken.map"});
    EXPECT_EQ(json.status, 1);
    const nlohmann::json j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["errors"], 2);
    EXPECT_EQ(j["warnings"], 0);
    EXPECT_EQ(j["summary"], "2 errors, 0 warnings");
    ASSERT_EQ(j["problems"].size(), 2u);
    EXPECT_EQ(j["problems"][0]["severity"], "error");
    EXPECT_EQ(j["problems"][0]["x"], 0);
    EXPECT_EQ(j["problems"][1]["sentence"], "Varossi has no start position");
    ASSERT_EQ(j["balance"].size(), 1u);
    EXPECT_EQ(j["balance"][0]["name"], "Keltheni");
    // At size 8 the city tile gives 2 food and each of the 8 citizens on meadow 2 more: 2 + 8 x 2
    // = 18.
    EXPECT_EQ(j["balance"][0]["grown"]["food"], 18);
    // Within 3 tiles means a square of 7 x 7 = 49 tiles, all of them land here.
    EXPECT_EQ(j["balance"][0]["land_nearby"], 49);
}

TEST(maptool_generate, one_seed_gives_one_file_as_the_shared_generator_makes_it) {
    const tool_fixture f;
    // Only the seed and the output name vary, so any difference between the files comes from the
    // seed.
    auto generate = [&](const char* seed, const char* out) {
        return f.run({"generate", "--width", "64", "--height", "48", "--wrap-x", "--seed", seed,
                      "--starts", "-r", "duo", "-o", out});
    };
    const tool_run first = generate("12345", "a.map");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "a.map: 64 x 48, seed 12345, 2 start positions\n");
    EXPECT_EQ(first.err, ""); // no progress line when stderr is not a terminal
    // The status is asserted before the files are compared, so a failed run does not show up as a
    // puzzling difference in content.
    ASSERT_EQ(generate("12345", "b.map").status, 0);
    ASSERT_EQ(generate("12346", "c.map").status, 0);
    const std::string a = tess_test::read_file(f.path("a.map"));
    EXPECT_EQ(a, tess_test::read_file(f.path("b.map")));
    EXPECT_NE(a, tess_test::read_file(f.path("c.map")));

    // Byte for byte what the shared generation function (the editor's) saves.
    const tess_test::default_tables tables;
    // The wrapping is not set here. The tool was given --wrap-x and the files must match byte for
    // byte, so the request has to wrap columns by default.
    map_generation_request request;
    request.width = 64;
    request.height = 48;
    request.seed = 12345;
    // The two civilizations of the "duo" rules: --starts gives each one a start, as the tool's
    // output line says.
    request.start_count = 2;
    map m;
    ASSERT_TRUE(generate_seeded_map(request, tables.terrain, tables.resources, m).made());
    // The map goes through a file as well, so the comparison covers the saved form and not just
    // the tiles.
    EXPECT_EQ(a, tess_test::read_file(f.save(m, "in_process.map")));

    // Reads the file back through the tool, which shows that a generated map can be loaded with
    // the same rules.
    const nlohmann::json info =
        nlohmann::json::parse(f.run({"info", "--json", "-r", "duo", "a.map"}).out);
    EXPECT_EQ(info["start_positions"].size(), 2u);
    EXPECT_EQ(info["wrap_x"], true);
    EXPECT_EQ(info["wrap_y"], false);
}

TEST(maptool_generate, continents_with_their_parameters_as_the_shared_generator_makes_them) {
    const tool_fixture f;
    // No -r is given, so the default rules apply; they are why eight start positions are expected
    // and not two.
    const tool_run r =
        f.run({"generate",      "--width", "60",         "--height", "50", "--seed",       "9",
               "--starts",      "--style", "continents", "--land",   "45", "--continents", "3",
               "--temperature", "hot",     "--wetness",  "dry",      "-o", "c.map"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "c.map: 60 x 50, seed 9, continents, 8 start positions\n");
    const tess_test::default_tables tables;
    map_generation_request request;
    request.width = 60;
    request.height = 50;
    // Without --wrap-x the tool makes a map that does not wrap, so the request has to turn its
    // default off.
    request.wrap_x = false;
    request.seed = 9;
    request.start_count = 8;
    // Each option given in words or numbers on the command line has its field here. If the tool
    // dropped or misread one, the two files would be expected to differ.
    request.options.style = style_continents;
    request.options.land_percent = 45;
    request.options.continents = 3;
    request.options.temperature = temperature_hot;
    request.options.wetness = wetness_dry;
    map m;
    ASSERT_TRUE(generate_seeded_map(request, tables.terrain, tables.resources, m).made());
    EXPECT_EQ(tess_test::read_file(f.path("c.map")), tess_test::read_file(f.save(m, "in.map")));
}

TEST(maptool_generate, shows_a_progress_line_on_a_terminal) {
    const tool_fixture f;
    // script(1) gives the tool a terminal for its standard streams.
    const std::string command = std::string(TESS_MAPTOOL) +
                                " generate --width 40 --height 40 --seed 1 -o " + f.path("t.map");
    // With -e script returns the status of the tool and not its own, -q leaves out its own
    // messages and -c takes the command as one string. The typescript goes to /dev/null, since the
    // output is read from r.out.
    const tool_run r = f.run_program("/usr/bin/script", {"-qec", command, "/dev/null"});
    EXPECT_EQ(r.status, 0) << r.err;
    // A terminal has a single output, so the progress line arrives in r.out. Only a part is
    // matched, because the text around it may hold control characters.
    EXPECT_THAT(r.out, HasSubstr("generating a 40 x 40 map... done"));
}

TEST(maptool_diff, tells_equal_maps_from_a_one_tile_change) {
    const tool_fixture f;
    map m = f.clean_duo_map();
    f.save(m, "a.map");
    // A file compared with itself must report no difference and end with status 0.
    const tool_run same = f.run({"diff", "a.map", "a.map"});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(lines_of(same.out).back(), "the maps are the same");
    EXPECT_THAT(lines_of(same.out), Contains("terrain: 0 tiles differ"));

    m.set_terrain(5, 6, hills);
    f.save(m, "b.map");
    const tool_run changed = f.run({"diff", "a.map", "b.map"});
    // Differing maps give status 1 although the command itself worked, so a script can tell the
    // cases apart without reading the output.
    EXPECT_EQ(changed.status, 1);
    EXPECT_THAT(lines_of(changed.out),
                ElementsAre("size: same (40 x 40)", "wrapping: same (wrap-x, no wrap-y)",
                            "terrain: 1 tile differs", "resources: 0 tiles differ",
                            "rivers: 0 tiles differ", "improvements: 0 tiles differ",
                            "owners: 0 tiles differ", "start positions: 0 differ",
                            "terrain table: same", "resource table: same", "first changed tiles:",
                            "  5,6: terrain Meadow -> Hills", "the maps differ"));

    // The same map is changed further, so c.map differs from a.map in the hills tile as well as in
    // the start and the wrapping. That is why the JSON below still counts one terrain tile.
    m.set_civ_start_position(coord(12, 22), 1);
    m.set_x_wrap(false);
    f.save(m, "c.map");
    EXPECT_THAT(lines_of(f.run({"diff", "a.map", "c.map"}).out),
                Contains("wrapping: wrap-x in the first only, wrap-y in neither"));
    const tool_run json = f.run({"diff", "--json", "a.map", "c.map"});
    EXPECT_EQ(json.status, 1);
    const nlohmann::json j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["equal"], false);
    EXPECT_EQ(j["wrap_differs"], true);
    EXPECT_EQ(j["size_differs"], false);
    EXPECT_EQ(j["tiles"]["terrain"], 1);
    // Only starts that differ are listed. Varossi did not move, so the single entry is
    // civilization 1, which went from 30,20 to 12,22.
    ASSERT_EQ(j["start_positions"].size(), 1u);
    EXPECT_EQ(j["start_positions"][0]["civ"], 1);
    EXPECT_EQ(j["start_positions"][0]["before"]["x"], 30);
    EXPECT_EQ(j["start_positions"][0]["after"]["x"], 12);
    // The changes name the terrain in words, in the direction from the first file to the second.
    EXPECT_EQ(j["first_changes"][0]["before"], "Meadow");
    EXPECT_EQ(j["first_changes"][0]["after"], "Hills");
}

} // namespace
