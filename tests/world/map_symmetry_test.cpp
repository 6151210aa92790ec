// Symmetry as a projection: the mirror images of a tile for every mode (tiles on the centre
// lines give fewer), the projection of a brush's tiles, and the civilizations a start
// mirrors to.
#include "world/map_symmetry.hpp"

#include "small_rules.hpp"
#include "world/map.hpp"

#include <gtest/gtest.h>

namespace {

std::vector<coord> tiles_of(const std::vector<mirror_image>& images) {
    std::vector<coord> out;
    for (const mirror_image& i : images)
        out.push_back(i.tile);
    return out;
}

std::vector<int> steps_of(const std::vector<mirror_image>& images) {
    std::vector<int> out;
    for (const mirror_image& i : images)
        out.push_back(i.step);
    return out;
}

TEST(map_symmetry, mirror_images_of_every_mode) {
    const map m(41, 40, small_rules::terrain(), small_rules::resources()); // odd width
    using v = std::vector<coord>;
    const struct case_ {
        symmetry_mode mode;
        coord tile;
        v images;
        std::vector<int> steps;
    } cases[] = {
        {symmetry_off, {3, 4}, {}, {}},
        {symmetry_lr, {3, 4}, {{37, 4}}, {1}},
        {symmetry_tb, {3, 4}, {{3, 35}}, {1}},
        {symmetry_quad, {3, 4}, {{37, 4}, {3, 35}, {37, 35}}, {1, 2, 3}},
        {symmetry_rot180, {3, 4}, {{37, 35}}, {1}},
        // The middle column is its own left-right image.
        {symmetry_lr, {20, 4}, {}, {}},
        {symmetry_quad, {20, 4}, {{20, 35}}, {2}},
        {symmetry_rot180, {20, 4}, {{20, 35}}, {1}},
        // Columns wrap: -1 is column 40, whose image is 0.
        {symmetry_lr, {-1, 4}, {{0, 4}}, {1}},
        {symmetry_tb, {5, 39}, {{5, 0}}, {1}},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(std::string(symmetry_name(c.mode)) + " " + std::to_string(c.tile.x) + "," +
                     std::to_string(c.tile.y));
        const std::vector<mirror_image> images = mirror_images(m, c.mode, c.tile);
        EXPECT_EQ(tiles_of(images), c.images);
        EXPECT_EQ(steps_of(images), c.steps);
    }
    // The centre of an odd map is its own half-turn image.
    const map odd(41, 41, small_rules::terrain(), small_rules::resources());
    EXPECT_TRUE(mirror_images(odd, symmetry_rot180, coord(20, 20)).empty());
    EXPECT_TRUE(mirror_images(odd, symmetry_quad, coord(20, 20)).empty());
}

TEST(map_symmetry, a_brush_projects_onto_its_mirror_tiles_each_once) {
    const map m(40, 40, small_rules::terrain(), small_rules::resources());
    // Two tiles next to the middle line: their images are each other.
    const std::vector<coord> brush = {{19, 3}, {20, 3}, {41, 5}};
    EXPECT_EQ(symmetric_tiles(m, symmetry_lr, brush),
              (std::vector<coord>{{19, 3}, {20, 3}, {1, 5}, {38, 5}}));
    EXPECT_EQ(symmetric_tiles(m, symmetry_off, brush),
              (std::vector<coord>{{19, 3}, {20, 3}, {1, 5}}));
    EXPECT_EQ(symmetric_tiles(m, symmetry_quad, {{0, 0}}),
              (std::vector<coord>{{0, 0}, {39, 0}, {0, 39}, {39, 39}}));
}

TEST(map_symmetry, starts_mirror_to_the_following_civilizations_wrapping_around) {
    EXPECT_EQ(mirrored_civ(0, 1, 4), 1);
    EXPECT_EQ(mirrored_civ(3, 1, 4), 0);
    EXPECT_EQ(mirrored_civ(2, 3, 4), 1);
    EXPECT_EQ(mirrored_civ(1, 2, 2), -1); // back to itself
    EXPECT_EQ(mirrored_civ(5, 1, 4), -1); // not a civilization of the ruleset
    EXPECT_EQ(mirrored_civ(-1, 1, 4), -1);

    const map m(40, 40, small_rules::terrain(), small_rules::resources());
    auto civs = [](const std::vector<mirrored_start>& s) {
        std::vector<int> out;
        for (const mirrored_start& i : s)
            out.push_back(i.civ);
        return out;
    };
    EXPECT_EQ(civs(mirrored_starts(m, symmetry_quad, 2, coord(3, 4), 4)),
              (std::vector<int>{3, 0, 1}));
    const std::vector<mirrored_start> lr = mirrored_starts(m, symmetry_lr, 3, coord(3, 4), 4);
    ASSERT_EQ(lr.size(), 1u);
    EXPECT_EQ(lr[0].civ, 0);
    EXPECT_EQ(lr[0].tile, coord(36, 4));
    // Two civilizations, four-way: the second image would be civ itself, the third the
    // other civilization again, which has the first.
    EXPECT_EQ(civs(mirrored_starts(m, symmetry_quad, 0, coord(3, 4), 2)), std::vector<int>{1});
}

TEST(map_symmetry, names_labels_and_the_cycle) {
    symmetry_mode mode = symmetry_off;
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        seen.push_back(symmetry_name(mode));
        symmetry_mode back = symmetry_off;
        ASSERT_TRUE(parse_symmetry(symmetry_name(mode), back));
        EXPECT_EQ(back, mode);
        mode = next_symmetry(mode);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"off", "lr", "tb", "quad", "rot180"}));
    EXPECT_EQ(mode, symmetry_off);
    EXPECT_STREQ(symmetry_label(symmetry_quad), "four-way");
    symmetry_mode unused;
    EXPECT_FALSE(parse_symmetry("diagonal", unused));
}

TEST(map_symmetry, the_kept_part_gives_itself_and_the_rest_its_source) {
    // 5 by 5: lr keeps columns 0..2, rot180 rows 0..1 and columns 0..2 of row 2.
    EXPECT_EQ(symmetry_source(symmetry_lr, 5, 5, coord(2, 4)), coord(2, 4));
    EXPECT_EQ(symmetry_source(symmetry_lr, 5, 5, coord(3, 4)), coord(1, 4));
    EXPECT_EQ(symmetry_source(symmetry_tb, 4, 4, coord(1, 2)), coord(1, 1));
    EXPECT_EQ(symmetry_source(symmetry_quad, 5, 4, coord(4, 3)), coord(0, 0));
    EXPECT_EQ(symmetry_source(symmetry_rot180, 5, 5, coord(2, 2)), coord(2, 2));
    EXPECT_EQ(symmetry_source(symmetry_rot180, 5, 5, coord(3, 2)), coord(1, 2));
    EXPECT_EQ(symmetry_source(symmetry_rot180, 5, 5, coord(0, 3)), coord(4, 1));
    EXPECT_EQ(symmetry_source(symmetry_rot180, 5, 4, coord(0, 2)), coord(4, 1));
}

} // namespace
