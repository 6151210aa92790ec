// The tool's transform command run as a user would: operations in the order given, the
// written map against the world's transforms, the summary line, and bad values refused with
// exit status 2 and nothing written.
#include "tool_fixture.hpp"

#include "layered_map.hpp"

#include "persist/map_files.hpp"
#include "world/map_transform.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace maptool_test;
using ::testing::StartsWith;

// Checks the transform command from outside, by its exit status, its printed text and the file it
// writes. For good input the same steps are also applied in memory with transform_map, and the map
// loaded back from the tool's file must show no difference from that result. For bad input the
// error text must begin with the expected reason and no output file may appear. Within a test all
// runs share one folder and one in.map, which has to be saved before the first run.
map loaded(const std::string& path) {
    map m;
    EXPECT_TRUE(load_map(path.c_str(), m)) << path;
    return m;
}

TEST(maptool_transform, applies_the_operations_in_the_order_given) {
    const tool_fixture f;
    map in = f.clean_duo_map();
    // An off-centre mark on terrain that is otherwise symmetric, so a wrong order of operations
    // shows in the tiles. Flip then rotate and rotate then flip take (3, 4) to opposite corners,
    // (35, 36) and (4, 3), whichever way the rotation turns.
    in.set_terrain(3, 4, hills);
    in.set_river(3, 4, true);
    f.save(in, "in.map");
    // Each row pairs the command line with the equivalent world transforms. The rows also cover
    // --rotate=90 with an equals sign, and a resize without --anchor, which is reported as about
    // c.
    const struct case_ {
        std::vector<std::string> args;
        std::vector<map_transform> steps;
        const char* summary;
    } cases[] = {
        {{"--resize", "50x44", "--anchor", "se", "--flip-x"},
         {{transform_resize, 50, 44, anchor_se}, {transform_flip_x}},
         "out.map: 50 x 44 after resize 50x44 about se, flip-x; 2 start positions\n"},
        {{"--flip-x", "--rotate", "90"},
         {{transform_flip_x}, {transform_rotate, 90}},
         "out.map: 40 x 40 after flip-x, rotate 90; 2 start positions\n"},
        {{"--rotate=90", "--flip-x"},
         {{transform_rotate, 90}, {transform_flip_x}},
         "out.map: 40 x 40 after rotate 90, flip-x; 2 start positions\n"},
        {{"--shift", "-7,3", "--flip-y", "--resize", "60x40"},
         {{transform_shift, -7, 3}, {transform_flip_y}, {transform_resize, 60, 40}},
         "out.map: 60 x 40 after shift -7,3, flip-y, resize 60x40 about c; 2 start positions\n"},
        // The right half holds Keltheni's start, which goes, and Varossi's mirrors to it.
        {{"--symmetrize", "lr"},
         {{transform_symmetrize, 0, 0, anchor_c, symmetry_lr}},
         "out.map: 40 x 40 after symmetrize lr; 2 start positions; mirrored to: Keltheni\n"},
        // Cropping the east side removes Keltheni's start (30, 20).
        {{"--resize", "40x40", "--anchor", "w", "--resize", "40x40"}, {}, nullptr},
    };
    for (const case_& c : cases) {
        std::vector<std::string> args = {"transform", "-r", "duo", "in.map", "-o", "out.map"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Six fixed arguments come first, so index 6 is the row's own first option.
        SCOPED_TRACE(args[6]);
        if (!c.summary)
            continue;
        const tool_run r = f.run(args);
        // Must stop the test: out.map is reused, and after a failed run the comparison below could
        // read the file of an earlier row.
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.summary);
        map expected = in;
        for (const map_transform& t : c.steps)
            ASSERT_TRUE(transform_map(expected, t, 2).done());
        EXPECT_EQ(tess_test::map_difference(loaded(f.path("out.map")), expected), "");
    }

    // The first resize keeps the east edge and adds 10 columns in the west, moving the starts from
    // x 10 and 30 to 20 and 40. The second keeps columns 0 to 39, so Keltheni's start at 40 is cut
    // off and Varossi's stays at (20, 20).
    const tool_run crop = f.run({"transform", "-r", "duo", "in.map", "-o", "small.map", "--resize",
                                 "50x40", "--anchor", "e", "--resize", "40x40", "--anchor", "w"});
    ASSERT_EQ(crop.status, 0) << crop.err;
    EXPECT_EQ(crop.out, "small.map: 40 x 40 after resize 50x40 about e, resize 40x40 about w; 1 "
                        "start positions; removed: Keltheni\n");
    EXPECT_EQ(loaded(f.path("small.map")).start_positions,
              (std::map<int, coord>{{0, coord(20, 20)}}));
}

TEST(maptool_transform, bad_values_exit_2_with_a_reason_and_write_nothing) {
    const tool_fixture f;
    f.save(f.clean_duo_map(), "in.map");
    const std::vector<std::string> head = {"transform", "-r", "duo", "in.map", "-o", "out.map"};
    // Malformed options are reported with the option's name, operations that cannot be done with
    // the map's name. Two rows put a valid --flip-x before the failing step, so a partly
    // transformed map must not be written either. In the tb row the 40 rows split into 0 to 19 and
    // 20 to 39, which puts both starts, on row 20, in the lower half.
    const struct case_ {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--resize", "30x50"},
         "tessaria-maptool: cannot resize 30x50 about c in.map: the width must be between 40 and "
         "1024 tiles, not 30"},
        {{"--flip-x", "--resize", "50x2000"},
         "tessaria-maptool: cannot resize 50x2000 about c in.map: the height must be between 40 "
         "and 1024 tiles, not 2000"},
        {{"--resize", "50"},
         "tessaria-maptool: transform: --resize: '50' is not WxH (such as 120x80)"},
        {{"--resize", "50x40", "--anchor", "middle"},
         "tessaria-maptool: transform: --anchor: 'middle' is not nw, n, ne, w, c, e, sw, s or se"},
        {{"--anchor", "c", "--resize", "50x40"},
         "tessaria-maptool: transform: --anchor belongs to the --resize before it, and there is "
         "none"},
        {{"--shift", "5"}, "tessaria-maptool: transform: --shift: '5' is not DX,DY (such as 5,-3)"},
        {{"--rotate", "45"}, "tessaria-maptool: transform: --rotate: '45' is not 90, 180 or 270"},
        {{"--symmetrize", "off"},
         "tessaria-maptool: transform: --symmetrize: 'off' is not lr, tb, quad or rot180"},
        // Both starts lie on the middle row, which tb overwrites.
        {{"--flip-x", "--symmetrize", "tb"},
         "tessaria-maptool: cannot symmetrize tb in.map: it would remove every start position"},
        {{},
         "tessaria-maptool: transform needs at least one of --resize, --shift, --flip-x, "
         "--flip-y, --rotate, --symmetrize"},
    };
    for (const case_& c : cases) {
        std::vector<std::string> args = head;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const tool_run r = f.run(args);
        EXPECT_EQ(r.status, 2) << c.reason;
        // One line; a wrong command line adds "(try transform --help)".
        EXPECT_THAT(r.err, StartsWith(c.reason));
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // The folder is shared by the rows, so an out.map written by one of them fails the later
        // ones too.
        EXPECT_FALSE(tess_test::file_exists(f.path("out.map"))) << c.reason;
    }
    const tool_run no_output = f.run({"transform", "in.map", "--flip-x"});
    EXPECT_EQ(no_output.err, "tessaria-maptool: transform needs -o OUT\n");
    // Here out.map is the value of -o, which leaves no map file named.
    EXPECT_THAT(f.run({"transform", "-o", "out.map", "--flip-x"}).err,
                StartsWith("tessaria-maptool: transform needs one map file"));
}

} // namespace
