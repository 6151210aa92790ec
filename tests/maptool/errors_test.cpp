// The tool's answers to wrong command lines and bad files: a one-line reason on stderr
// and exit status 2; help and version on stdout with status 0.
#include "tool_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bzlib.h>
#include <filesystem>

namespace {

using namespace maptool_test;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Each case runs the tool once and checks three things: status 2, nothing on stdout, and a stderr
// that begins with the expected reason. The input files are written first and shared by all cases,
// so a case may only read them. A refused generate must leave no x.map behind, which is checked
// once after the loop.
TEST(maptool_errors, wrong_command_lines_and_bad_files_exit_2_with_one_line) {
    const tool_fixture f;
    // A sound map, so that cases naming it fail because of their options or the other file, not
    // because of this one.
    f.save(f.clean_duo_map(), "good.map");
    f.dir.write("text.map", "not a map at all\n");
    f.dir.write("empty.map", "");
    // The first 200 bytes of a sound map: it begins as a map does but ends too early. Its expected
    // reason stops after the file name and colon, so the wording of the read error itself is left
    // open.
    const std::string damaged = tess_test::read_file(f.path("good.map")).substr(0, 200);
    f.dir.write("cut.map", damaged);
    // The numeric cases sit at the edge of what is accepted: width 39 is one below the least of
    // 40, land 95 is above 90, 33 continents is one above 32, and seed 4294967296 is 2 to the
    // power 32, one more than an unsigned 32-bit number holds. In the width '5O' the second
    // character is the letter O, so a parser that stopped after the leading digit would wrongly
    // take it as 5.
    struct case_ {
        std::vector<std::string> args;
        // Compared as a prefix of stderr, so a reason may stop in mid-sentence where the rest is
        // not fixed by the test. A reason that ends in a newline fixes the whole output, because
        // the line count below allows nothing after it.
        const char* reason;
    } cases[] = {
        {{}, "usage: tessaria-maptool COMMAND"},
        {{"frob"}, "tessaria-maptool: unknown command frob (try --help)"},
        {{"info"}, "tessaria-maptool: info needs one map file"},
        {{"info", "good.map", "good.map"}, "tessaria-maptool: info needs one map file"},
        {{"info", "--bogus", "good.map"}, "tessaria-maptool: info: unknown option --bogus"},
        {{"info", "-x", "good.map"}, "tessaria-maptool: info: unknown option -x"},
        {{"info", "--strict", "good.map"}, "tessaria-maptool: info: unknown option --strict"},
        {{"diff", "good.map"}, "tessaria-maptool: diff needs two map files"},
        {{"check", "-r"}, "tessaria-maptool: check: option -r needs a value"},
        {{"info", "missing.map"},
         "tessaria-maptool: Could not load map missing.map: No such file or directory.\n"},
        {{"info", "text.map"}, "tessaria-maptool: Could not load map text.map: file is damaged"},
        {{"check", "empty.map"}, "tessaria-maptool: Could not load map empty.map: empty file.\n"},
        {{"diff", "good.map", "cut.map"}, "tessaria-maptool: Could not load map cut.map:"},
        {{"info", "-r", "nosuch", "good.map"},
         "tessaria-maptool: cannot read the ruleset nosuch: Could not open file"},
        {{"info", "--data", "/nonexistent/folder", "good.map"},
         "tessaria-maptool: cannot enter the data folder /nonexistent/folder:"},
        {{"generate", "--height", "50", "--seed", "1", "-o", "x.map"},
         "tessaria-maptool: generate needs --width and --height"},
        {{"generate", "--width", "50", "--height", "50", "-o", "x.map"},
         "tessaria-maptool: generate needs --seed"},
        {{"generate", "--width", "50", "--height", "50", "--seed", "1"},
         "tessaria-maptool: generate needs -o MAP"},
        {{"generate", "--width", "39", "--height", "50", "--seed", "1", "-o", "x.map"},
         "tessaria-maptool: cannot generate: the width must be between 40 and 1024 tiles, not 39"},
        {{"generate", "--width", "50", "--height", "2000", "--seed", "1", "-o", "x.map"},
         "tessaria-maptool: cannot generate: the height must be between 40 and 1024 tiles, not "
         "2000"},
        {{"generate", "--width", "5O", "--height", "50", "--seed", "1", "-o", "x.map"},
         "tessaria-maptool: generate: --width: '5O' is not a number"},
        {{"generate", "--width", "50", "--height", "50", "--seed", "abc", "-o", "x.map"},
         "tessaria-maptool: generate: --seed: 'abc' is not a number from 0 to 4294967295"},
        {{"generate", "--width", "50", "--height", "50", "--seed", "-1", "-o", "x.map"},
         "tessaria-maptool: generate: --seed: '-1' is not a number from 0 to 4294967295"},
        {{"generate", "--width", "50", "--height", "50", "--seed", "4294967296", "-o", "x.map"},
         "tessaria-maptool: generate: --seed: '4294967296' is not a number"},
        {{"generate", "--width", "50", "--height", "50", "--seed", "1", "-o", "no/such/x.map"},
         "tessaria-maptool: Could not save map no/such/x.map: No such file or directory.\n"},
        {{"generate", "--width", "50", "--height", "50", "--seed", "1", "--style", "islands", "-o",
          "x.map"},
         "tessaria-maptool: generate: --style: 'islands' is not one of classic, continents"},
        {{"generate", "--width", "50", "--height", "50", "--seed", "1", "--style", "continents",
          "--land", "95", "-o", "x.map"},
         "tessaria-maptool: cannot generate: the land share must be between 10 and 90 percent, "
         "not 95"},
        {{"generate", "--width", "50", "--height", "50", "--seed", "1", "--style", "continents",
          "--continents", "33", "-o", "x.map"},
         "tessaria-maptool: cannot generate: the number of continents must be between 1 and 32 "
         "(or automatic), not 33"},
        {{"generate", "--width", "50", "--height", "50", "--seed", "1", "--style", "continents",
          "--continents", "0", "-o", "x.map"},
         "tessaria-maptool: generate: --continents: '0' is not a number from 1 to 2147483647 or "
         "auto"},
        {{"generate", "--width", "50", "--height", "50", "--seed", "1", "--style", "continents",
          "--temperature", "warm", "-o", "x.map"},
         "tessaria-maptool: generate: --temperature: 'warm' is not one of cold, temperate, hot"},
        {{"generate", "--width", "50", "--height", "50", "--seed", "1", "--style", "continents",
          "--wetness", "soggy", "-o", "x.map"},
         "tessaria-maptool: generate: --wetness: 'soggy' is not one of dry, normal, wet"},
        {{"generate", "--width", "50", "--height", "50", "--seed", "1", "--land", "40", "-o",
          "x.map"},
         "tessaria-maptool: generate: --land needs --style continents"},
        {{"info", "--land", "40", "good.map"}, "tessaria-maptool: info: unknown option --land"},
    };
    for (const case_& c : cases) {
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        // The cases have no names of their own, so a failure is reported with the joined command
        // line.
        SCOPED_TRACE(line);
        const tool_run r = f.run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_THAT(r.err, StartsWith(c.reason));
        if (c.args.size() > 0) { // the usage is longer; every reason is one line
            EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
        }
    }
    // The generate cases with a usable output all name x.map, so this one check covers bad ranges,
    // bad words and missing options together. It must come after the loop, and no case may create
    // x.map legitimately.
    EXPECT_FALSE(std::filesystem::exists(f.path("x.map")));
    // Looks for leftovers of half-written files by a part of their names. The iterator does not
    // descend into subfolders, so only files directly in the scratch folder are seen.
    for (const auto& entry : std::filesystem::directory_iterator(f.dir.path()))
        EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr(".part-")));
}

// Runs info on the same map with three different tails and expects success, one warning that
// counts the extra bytes, and the report of the map without a tail.
TEST(maptool_errors, bytes_after_the_map_are_read_past_with_a_warning) {
    const tool_fixture f;
    const std::string good = tess_test::read_file(f.save(f.clean_duo_map(), "good.map"));
    // A second bzip2 stream after the map's: five more bytes once decompressed.
    char junk[] = "junk!";
    char packed[256];
    // Used both ways by the bzip2 call: on entry the room in packed, on return the number of bytes
    // written. Had the room been too small, the call would not return BZ_OK and the test would
    // stop there.
    unsigned length = sizeof packed;
    ASSERT_EQ(BZ2_bzBuffToBuffCompress(packed, &length, junk, 5, 9, 0, 30), BZ_OK);
    const std::string plain = f.run({"info", "good.map"}).out; // the same but its name line
    // Then bytes appended as they are, no bzip2 stream at all.
    const std::pair<std::string, const char*> tails[] = {
        {std::string(packed, length), "5 bytes after the map were ignored"},
        {"appended", "8 bytes after the map were ignored"},
        {"!", "1 byte after the map was ignored"}};
    // The count in the warning depends on the kind of tail. The packed one is reported as 5, its
    // size once decompressed and not its length in the file, while the raw ones are counted as
    // they stand, 8 for "appended" and 1 for "!". The single byte also checks the singular
    // wording.
    for (const auto& tail : tails) {
        f.dir.write("tail.map", good + tail.first);
        const tool_run r = f.run({"info", "tail.map"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, std::string("tessaria-maptool: warning: tail.map: ") + tail.second + "\n");
        // The first line names the file, good.map in one run and tail.map in the other, so both
        // reports are compared from their first newline on. A report without a newline makes
        // substr throw, which fails the test too.
        EXPECT_EQ(r.out.substr(r.out.find('\n')), plain.substr(plain.find('\n')));
    }
}

TEST(maptool_errors, help_and_version_go_to_stdout) {
    const tool_fixture f;
    const tool_run help = f.run({"--help"});
    EXPECT_EQ(help.status, 0);
    // The trailing space makes sure that the whole command word is matched and not just the
    // beginning of a longer one.
    for (const char* command : {"info", "check", "generate", "diff", "render"})
        EXPECT_THAT(help.out, HasSubstr(std::string("tessaria-maptool ") + command + " "));
    // No map file or other required argument is given here, so --help has to be answered before
    // the arguments are checked; otherwise these runs would end with status 2.
    for (const char* command : {"info", "check", "generate", "diff", "render"}) {
        const tool_run r = f.run({command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_THAT(r.out, StartsWith(std::string("usage: tessaria-maptool ") + command));
        EXPECT_THAT(r.out, HasSubstr("--ruleset NAME"));
    }
    const tool_run version = f.run({"--version"});
    EXPECT_EQ(version.status, 0);
    // Only the program's name is fixed, so a new version number needs no change here.
    EXPECT_THAT(version.out, StartsWith("tessaria-maptool "));
}

TEST(maptool_errors, data_folder_option_reads_the_ruleset_there_and_files_from_here) {
    const tool_fixture f;
    // A second scratch folder, empty at first. The first run must fail for want of rulesets/, and
    // the folder is then filled just far enough for the second run to succeed.
    tess_test::scratch_dir elsewhere;
    f.save(f.clean_duo_map(), "good.map");
    const tool_run r = f.run({"check", "--data", elsewhere.path(), "good.map"});
    EXPECT_EQ(r.status, 2); // no rulesets/ there
    EXPECT_THAT(r.err, HasSubstr("give the folder that holds rulesets/ with --data"));
    // The map is still found where the command was given, not in the data folder.
    std::filesystem::create_directories(std::string(elsewhere.path()) + "/rulesets");
    // The link borrows the duo ruleset from the fixture's folder, and its parent folder must exist
    // before it can be made. Only duo is present there, which is why the second run names it with
    // -r.
    std::filesystem::create_directory_symlink(f.path("rulesets/duo"),
                                              std::string(elsewhere.path()) + "/rulesets/duo");
    // good.map is a relative name and exists only in the fixture's folder. If the tool looked it
    // up after entering the data folder, the load would fail and the status would be 2.
    const tool_run ok = f.run({"check", "-r", "duo", "--data", elsewhere.path(), "good.map"});
    EXPECT_EQ(ok.status, 0) << ok.err;
}

} // namespace
