// The playtest command run as a user would: the report as text and JSON, the same bytes
// for the same seed, the chart, the exit status under --strict and its errors.
#include "tool_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace {

using namespace maptool_test;

// Two starts of the default ruleset on the meadow, a third on a one-tile island (with
// three, nobody holds four fifths of the land at once).
map stranded_start_map(const tool_fixture& f) {
    map m = f.clean_duo_map();
    // Floods columns 26 to 37 first and then puts back the single tile (31, 20), which leaves five
    // columns of ocean to its west and six to its east. In the other order the island would be
    // flooded too. The other two starts, in columns 10 and 12, lie outside the flooded block.
    for (int x = 26; x <= 37; ++x)
        for (int y = 2; y <= 37; ++y)
            m.set_terrain(x, y, deep_ocean);
    m.set_terrain(31, 20, meadow);
    m.set_civ_start_position(coord(10, 10), 0);
    m.set_civ_start_position(coord(12, 30), 1);
    m.set_civ_start_position(coord(31, 20), 2);
    return m;
}

std::string read_all(const std::string& path) {
    // Stream buffer iterators copy the bytes as they are, without skipping white space. A file
    // that cannot be opened gives an empty string, which the caller's size check turns into a
    // failure.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(maptool_playtest, reports_every_civilization_the_same_for_the_same_seed) {
    const tool_fixture f;
    f.save(f.clean_duo_map(), "duo.map");
    const std::vector<std::string> args = {"playtest", "-r",       "duo", "duo.map", "--games",
                                           "2",        "--rounds", "15",  "--seed",  "9"};
    const tool_run first = f.run(args);
    ASSERT_EQ(first.status, 0) << first.err;
    // Runs the same command again and compares the two reports byte for byte, so anything that
    // varies between runs, such as a time taken, would fail here.
    EXPECT_EQ(first.out, f.run(args).out);
    EXPECT_NE(first.out.find("play-test: 2 games of 15 rounds"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("Varossi"), std::string::npos);
    EXPECT_NE(first.out.find("imbalance: "), std::string::npos);

    std::vector<std::string> json_args = args;
    json_args.push_back("--json");
    json_args.push_back("--chart");
    json_args.push_back("score.png");
    const tool_run json = f.run(json_args);
    ASSERT_EQ(json.status, 0) << json.err;
    // The whole of stdout is parsed, so --json must print nothing beside the document, even when a
    // chart is written in the same run. Text around it would make parse throw.
    const nlohmann::json j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["games"], 2);
    EXPECT_EQ(j["rounds"], 15);
    ASSERT_EQ(j["civilizations"].size(), 2u);
    EXPECT_EQ(j["civilizations"][1]["name"], "Keltheni");
    EXPECT_EQ(j["civilizations"][0]["score_per_round"].size(), 15u);
    EXPECT_EQ(j["played"].size(), 2u);
    const std::string png = read_all(f.path("score.png"));
    // A PNG starts with eight signature bytes, then the length and type of the header chunk, then
    // width and height in four bytes each, 24 in all. The width is in bytes 16 to 19, high byte
    // first, so the last two suffice for 640: 2 * 256 + 128. The casts matter because 128 is
    // negative in a signed char.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ((unsigned char)png[18] * 256 + (unsigned char)png[19], 640); // the width
}

TEST(maptool_playtest, strict_fails_a_map_flagged_as_imbalanced) {
    const tool_fixture f;
    f.save(stranded_start_map(f), "stranded.map");
    const std::vector<std::string> args = {"playtest", "stranded.map", "--games",
                                           "1",        "--rounds",     "80"};
    const tool_run plain = f.run(args);
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.out.find("imbalanced"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("Amurai: no room"), std::string::npos) << plain.out;
    // The same run with one option more, so that the status alone tells them apart: 0 without
    // --strict and 1 with it. Status 2 remains for wrong options and files, as the next test
    // expects.
    std::vector<std::string> strict = args;
    strict.push_back("--strict");
    EXPECT_EQ(f.run(strict).status, 1);
}

TEST(maptool_playtest, bad_options_and_files_exit_with_two) {
    const tool_fixture f;
    f.save(f.clean_duo_map(), "duo.map");
    // Counts outside the accepted range, a count that is no number, a map that does not exist, no
    // map at all, and a chart that would replace the input map. Only the status and a non-empty
    // stderr are checked, not the wording.
    const std::vector<std::vector<std::string>> cases = {
        {"playtest", "-r", "duo", "duo.map", "--games", "0"},
        {"playtest", "-r", "duo", "duo.map", "--games", "65"},
        {"playtest", "-r", "duo", "duo.map", "--rounds", "1001"},
        {"playtest", "-r", "duo", "duo.map", "--rounds", "many"},
        {"playtest", "-r", "duo", "missing.map"},
        {"playtest", "-r", "duo"},
        {"playtest", "-r", "duo", "duo.map", "--chart", "duo.map"},
    };
    for (const std::vector<std::string>& c : cases) {
        const tool_run r = f.run(c);
        EXPECT_EQ(r.status, 2) << c.back() << ": " << r.out;
        EXPECT_FALSE(r.err.empty()) << c.back();
    }
}

} // namespace
