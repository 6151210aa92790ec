// Mirrored painting and region steps in the edit layer: every symmetry mode with the brush,
// resources, rivers and start positions against the plain mirror formulas; pastes at their
// mirror images; each one undo step that undoes and redoes exactly.
#include "edit/map_document.hpp"
#include "edit/mirrored_edit.hpp"
#include "edit/tool_table.hpp"
#include "layered_map.hpp"
#include "small_world_tables.hpp"
#include "world/map.hpp"

#include <gtest/gtest.h>
#include <set>

using namespace edit_test;
using tess_test::layered_map;
using tess_test::map_difference;

namespace {

// symmetry_off is in the list so that every check also runs with no image but the tile itself. A
// mode added here needs its case in images_of too, whose default treats it as unmirrored.
const symmetry_mode every_mode[] = {symmetry_off, symmetry_lr, symmetry_tb, symmetry_quad,
                                    symmetry_rot180};

// The tile and its images by the plain formulas on a w by h map.
std::set<coord> images_of(symmetry_mode mode, int w, int h, coord c) {
    // Columns count from 0, so the mirror of x is w - 1 - x: on 80 by 60 the tile (10, 7) has the
    // images (69, 7), (10, 52) and (69, 52). The result is a set, so images that fall together, as
    // on the middle column of an odd width, count once.
    const coord lr(w - 1 - c.x, c.y), tb(c.x, h - 1 - c.y), both(w - 1 - c.x, h - 1 - c.y);
    switch (mode) {
    case symmetry_lr:
        return {c, lr};
    case symmetry_tb:
        return {c, tb};
    case symmetry_quad:
        return {c, lr, tb, both};
    case symmetry_rot180:
        return {c, both};
    default:
        return {c};
    }
}

// The map is filled with grass before each test, so wheat, rivers and starts can go on any tile
// and painted hills meet no ocean. Left as ocean, the tiles around a brush would turn into sea and
// upset the comparison over the whole map.
class mirrored_edit : public ::testing::Test {
protected:
    map m{80, 60, terrain_table(), resource_table()};

    mirrored_edit() {
        for (int y = 0; y < m.size_y(); ++y)
            for (int x = 0; x < m.size_x(); ++x)
                m.set_terrain(x, y, grass);
    }
    // One press of a tool as one step, with the symmetry and four civilizations.
    void press(map_document& doc, int tool, int value, int x, int y, symmetry_mode mode,
               bool erase = false) {
        // The 3 is the brush size, matching brush_tiles(10, 7, 3) in the first test. It matters
        // for terrain; wheat, rivers and starts still go on a single tile and its images.
        tool_settings s = {value, 3, false};
        s.symmetry = mode;
        s.civ_count = 4;
        doc.apply_tool(*find_tool(tool), erase, x, y, s);
        // Closes the step, so that one press is one undo step with all its images in it. The step
        // counts in the tests rely on this.
        doc.end_step();
    }
};

} // namespace

TEST_F(mirrored_edit, every_mode_paints_the_brush_resources_and_rivers_at_the_mirror_images) {
    for (symmetry_mode mode : every_mode) {
        // The document edits m itself, so the checks below read m directly. A new document for
        // each mode starts with an empty history, and undoing until nothing is left therefore ends
        // exactly at before.
        map_document doc(m);
        const map before = m;
        press(doc, tool_terrain, hills, 10, 7, mode);
        press(doc, tool_resource, wheat, 30, 20, mode);
        press(doc, tool_river, 0, 5, 40, mode);
        std::set<coord> hilly, wheat_tiles, rivers;
        // Mirrors each of the nine brush tiles by itself, giving 9, 18 or 36 hill tiles depending
        // on the mode.
        for (const coord& b : brush_tiles(10, 7, 3))
            for (const coord& i : images_of(mode, 80, 60, b))
                hilly.insert(i);
        wheat_tiles = images_of(mode, 80, 60, coord(30, 20));
        rivers = images_of(mode, 80, 60, coord(5, 40));
        // Goes over all 4800 tiles and not just the expected ones, so paint that lands anywhere
        // else fails too. ASSERT stops at the first wrong tile instead of reporting thousands.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                const coord c(x, y);
                ASSERT_EQ(hilly.count(c) ? hills : grass, m.get_terrain(x, y))
                    << symmetry_name(mode) << " " << x << "," << y;
                ASSERT_EQ(wheat_tiles.count(c) ? wheat : 0, m.get_resource(x, y))
                    << symmetry_name(mode) << " " << x << "," << y;
                ASSERT_EQ(rivers.count(c) > 0, m.has_river(x, y))
                    << symmetry_name(mode) << " " << x << "," << y;
            }
        EXPECT_EQ(3u, doc.history().undo_steps()) << symmetry_name(mode);
        const map after = m;
        // undo returns false once no step is left, which ends the loop; redo below does the same.
        while (doc.undo()) {
        }
        EXPECT_EQ("", map_difference(before, m)) << symmetry_name(mode);
        while (doc.redo()) {
        }
        EXPECT_EQ("", map_difference(after, m)) << symmetry_name(mode);
        // The redo loop left the painted map behind, so the next mode needs the plain one back.
        // This goes past the history, which no longer fits the map, but the document ends with
        // this round.
        m = before;
    }
}

TEST_F(mirrored_edit, the_brush_over_the_seam_mirrors_each_folded_tile) {
    map_document doc(m);
    // The brush covers columns -1 to 1, and -1 folds to 79. Mirrored by 79 - x, column 79 gives 0,
    // 0 gives 79 and 1 gives 78, so the band is 78, 79, 0, 1: four columns, not six.
    press(doc, tool_terrain, desert, 0, 30, symmetry_lr); // columns 79, 0, 1
    for (int x : {79, 0, 1, 78}) // 78 mirrors 1; 79 and 0 mirror each other
        EXPECT_EQ(desert, m.get_terrain(x, 30)) << x;
    // Columns 2 and 77 lie just outside the band, one on either side.
    EXPECT_EQ(grass, m.get_terrain(2, 30));
    EXPECT_EQ(grass, m.get_terrain(77, 30));
}

TEST_F(mirrored_edit, starts_mirror_to_the_following_civilizations_and_go_with_them) {
    // Each image belongs to a later civilization, counted modulo the four that press sets. With
    // quad, left-right adds 1, top-bottom 2 and both 3, so civilization 1 gets 2, 3 and 0 as
    // partners; with lr, 3 gets (3 + 1) % 4 = 0.
    struct case_ {
        symmetry_mode mode;
        int civ;
        std::map<int, coord> starts;
    } cases[] = {
        {symmetry_off, 1, {{1, {10, 7}}}},
        {symmetry_lr, 1, {{1, {10, 7}}, {2, {69, 7}}}},
        {symmetry_lr, 3, {{3, {10, 7}}, {0, {69, 7}}}}, // wrapping around the civilizations
        {symmetry_tb, 1, {{1, {10, 7}}, {2, {10, 52}}}},
        {symmetry_quad, 1, {{1, {10, 7}}, {2, {69, 7}}, {3, {10, 52}}, {0, {69, 52}}}},
        {symmetry_rot180, 2, {{2, {10, 7}}, {3, {69, 52}}}},
    };
    for (const case_& c : cases) {
        map_document doc(m);
        press(doc, tool_start_position, c.civ, 10, 7, c.mode);
        EXPECT_EQ(c.starts, m.get_start_positions()) << symmetry_name(c.mode);
        // However many starts were placed, the press is a single step, so one undo takes them all
        // away.
        EXPECT_EQ(1u, doc.history().undo_steps());
        doc.undo();
        EXPECT_TRUE(m.get_start_positions().empty()) << symmetry_name(c.mode);
        doc.redo();
        EXPECT_EQ(c.starts, m.get_start_positions()) << symmetry_name(c.mode);
        // A second press frees the tile and the images; erasing does the same.
        press(doc, tool_start_position, c.civ, 10, 7, c.mode);
        EXPECT_TRUE(m.get_start_positions().empty()) << symmetry_name(c.mode);
        // Brings the starts back after the second press freed them; otherwise the erasing press
        // would find nothing to erase.
        doc.undo();
        press(doc, tool_start_position, c.civ, 10, 7, c.mode, true);
        EXPECT_TRUE(m.get_start_positions().empty()) << symmetry_name(c.mode);
        // The first undo reverts the erasing and the second the placing, which leaves the map
        // without starts for the next case.
        doc.undo();
        doc.undo();
    }
}

TEST_F(mirrored_edit, an_image_on_water_or_on_another_start_is_left_alone) {
    m.set_terrain(69, 7, ocean);
    // Set on the map before the document exists, so it is no step of the history. (10, 52) is the
    // top-bottom image of (10, 7).
    m.set_civ_start_position(coord(10, 52), 2);
    map_document doc(m);
    // Images are judged one by one: those that cannot take a start are skipped and the others
    // still placed. Moving a start, tested below, is all or nothing instead.
    press(doc, tool_start_position, 1, 10, 7, symmetry_quad);
    // Civilization 2's image is water and 3's is 2's start: only 0 moves to its image.
    const std::map<int, coord> expected = {{0, {69, 52}}, {1, {10, 7}}, {2, {10, 52}}};
    EXPECT_EQ(expected, m.get_start_positions());
}

// A start dragged under each mode: every mirrored civilization's start goes to the image of
// the new tile, in one step; where one image cannot take it, nothing moves and the reason
// is given.
TEST_F(mirrored_edit, a_moved_start_moves_its_mirrored_starts_or_none_of_them) {
    const coord from(10, 7), to(12, 9);
    for (symmetry_mode mode : every_mode) {
        // The round before left its moved starts and a tile of ocean behind. A new map is all
        // ocean, so the grass has to be laid again as well.
        m = map(80, 60, terrain_table(), resource_table());
        for (int y = 0; y < m.size_y(); ++y)
            for (int x = 0; x < m.size_x(); ++x)
                m.set_terrain(x, y, grass);
        map_document doc(m);
        press(doc, tool_start_position, 1, from.x, from.y, mode);
        const std::map<int, coord> placed = m.get_start_positions();
        std::string why;
        // Clears the reason first, so a text left by an earlier refusal cannot pass for a new one.
        // The lambda holds mode and why by reference and must not outlive this round.
        auto move = [&](coord at) {
            why.clear();
            doc.apply_step([&](map& w) { return move_mirrored_start(w, 1, at, mode, 4, &why); });
        };
        move(to);
        EXPECT_EQ("", why);
        std::set<coord> tiles;
        for (const auto& s : m.get_start_positions())
            tiles.insert(s.second);
        // Comparing the set of occupied tiles shows both that every image of the new tile got a
        // start and that none stayed behind on an old one.
        EXPECT_EQ(images_of(mode, 80, 60, to), tiles) << symmetry_name(mode);
        EXPECT_EQ(placed.size(), m.get_start_positions().size()) << symmetry_name(mode);
        // The set above does not say who stands where; the dragged civilization itself has to be
        // on the tile it was moved to, not on an image.
        EXPECT_EQ(to, m.get_civ_start_position(1));
        EXPECT_EQ(2u, doc.history().undo_steps()) << symmetry_name(mode);
        doc.undo();
        EXPECT_EQ(placed, m.get_start_positions()) << symmetry_name(mode);
        doc.redo();
        const std::map<int, coord> moved = m.get_start_positions();

        // Water under the farthest image: refused as a city there would be, nothing moves.
        const coord target(20, 15);
        // images_of always holds at least the tile itself, so there is a last element to read,
        // also with symmetry_off.
        const coord water = *images_of(mode, 80, 60, target).rbegin(); // the target without images
        m.set_terrain(water.x, water.y, ocean);
        move(target);
        EXPECT_EQ("Cities cannot be founded on Ocean", why) << symmetry_name(mode);
        // One bad image is enough to keep every start where it was, including those whose new tile
        // would do. The step count below stays at 2, the press and the first move.
        EXPECT_EQ(moved, m.get_start_positions()) << symmetry_name(mode);
        EXPECT_EQ(2u, doc.history().undo_steps()) << symmetry_name(mode);
        // Back onto its own tile: no change, no step.
        move(to);
        EXPECT_EQ(2u, doc.history().undo_steps()) << symmetry_name(mode);
    }
    // An image on the start of a civilization that does not mirror: refused.
    map_document doc(m);
    m.set_civ_start_position(coord(5, 5), 1);
    // Moving 1 to (5, 6) under left-right puts the image at 79 - 5 = 74, row 6, where 3 has its
    // start. The partner of 1 in this mode is 2, so 3 does not move out of the way and the whole
    // move is refused.
    m.set_civ_start_position(coord(74, 6), 3);
    std::string why;
    doc.apply_step(
        [&](map& w) { return move_mirrored_start(w, 1, coord(5, 6), symmetry_lr, 4, &why); });
    EXPECT_EQ("Start positions cannot be moved onto another start position", why);
    EXPECT_EQ(coord(5, 5), m.get_civ_start_position(1));
    EXPECT_EQ(0u, doc.history().undo_steps());
}

TEST_F(mirrored_edit, a_paste_lands_at_its_flipped_mirror_images_and_is_one_step) {
    for (symmetry_mode mode : every_mode) {
        m = layered_map(80, 60, 5, terrain_table(), resource_table());
        const map before = m;
        map_clipboard c = copy_region(m, tile_rect{3, 4, 7, 5});
        // Replaces whatever starts the copy took along with one for civilization 1. Its tile (2,
        // 2) counts from the corner of the clipboard, not of the map.
        c.starts = {{1, coord(2, 2)}};
        map_document doc(m);
        const coord at(20, 10);
        doc.apply_regions([&](map& w, std::vector<region_edit>& applied) {
            return paste_mirrored(w, c, at, mode, 4, false, applied);
        });
        EXPECT_EQ(1u, doc.history().undo_steps());
        // Each flip says which axes it turns and, in step, how many civilizations on its starts
        // belong. The paste covers columns 20 to 26 and rows 10 to 14, its images columns 53 to 59
        // and rows 45 to 49, so no copy overwrites another.
        for (const mirror_flip& f : mirror_flips(mode))
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 7; ++i) {
                    // The contents are turned and not merely moved: clipboard column 0 lands at 59
                    // and column 6 at 53, running right to left.
                    const int x = f.flip_x ? 79 - (20 + i) : 20 + i;
                    const int y = f.flip_y ? 59 - (10 + j) : 10 + j;
                    ASSERT_EQ(c.tiles.at(i, j), tile_layers::values_at(m, x, y))
                        << symmetry_name(mode) << " " << x << "," << y;
                    if (i == 2 && j == 2) {
                        EXPECT_EQ(coord(x, y), m.get_civ_start_position((1 + f.step) % 4));
                    }
                }
        // Checks the unflipped copy without mirror_flips. Were that list empty, the loop above
        // would pass without comparing a tile.
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 7; ++i)
                ASSERT_EQ(c.tiles.at(i, j), tile_layers::values_at(m, 20 + i, 10 + j));
        EXPECT_EQ(coord(22, 12), m.get_civ_start_position(1));
        const map after = m;
        doc.undo();
        EXPECT_EQ("", map_difference(before, m)) << symmetry_name(mode);
        doc.redo();
        EXPECT_EQ("", map_difference(after, m)) << symmetry_name(mode);
    }
}

TEST_F(mirrored_edit, pasted_land_turns_the_ocean_around_it_into_sea_unless_coasts_are_kept) {
    for (bool protect : {false, true}) {
        // A map of its own, because the fixture's is all grass and has no ocean to turn into a
        // coast.
        map water(60, 50, terrain_table(), resource_table()); // all ocean
        map_clipboard c;
        c.tiles = tile_layers(2, 2, tile_values{grass, -1, 0, 0, false});
        map_document doc(water);
        doc.apply_regions([&](map& w, std::vector<region_edit>& applied) {
            return paste_mirrored(w, c, coord(59, 10), symmetry_off, 2, protect, applied);
        });
        // Over the seam: columns 59 and 0 are land; 58 and 1 around them the coast.
        EXPECT_EQ(grass, water.get_terrain(0, 11));
        // The land takes columns 59 and 0 and rows 10 and 11, so its coast is the ring from column
        // 58 to 1 and row 9 to 12. (58, 9) and (1, 12) are corners of that ring.
        for (const coord& t : {coord(58, 9), coord(1, 12), coord(0, 9), coord(58, 11)})
            EXPECT_EQ(protect ? ocean : sea, water.get_terrain(t.x, t.y)) << t.x << "," << t.y;
        EXPECT_EQ(ocean, water.get_terrain(2, 11));
        doc.undo();
        // Columns 58 and 1 were never part of the clipboard. The undo has to take back the sea the
        // paste made there as well as the pasted land.
        for (int x : {58, 59, 0, 1})
            EXPECT_EQ(ocean, water.get_terrain(x, 11));
    }
}

TEST_F(mirrored_edit, a_refused_paste_or_clear_records_nothing) {
    map_document doc(m);
    // huge holds all 80 by 60 tiles and so cannot fit the 40 by 40 map below.
    map_clipboard empty, huge = copy_region(m, whole_map(m));
    map small_map(40, 40, terrain_table(), resource_table());
    map_document small_doc(small_map);
    std::string why;
    auto paste = [&](map_document& d, const map_clipboard& c) {
        why.clear();
        return d.apply_regions([&](map& w, std::vector<region_edit>& applied) {
            return paste_mirrored(w, c, coord(0, 0), symmetry_quad, 2, false, applied, &why);
        });
    };
    EXPECT_FALSE(paste(doc, empty).touches_map());
    EXPECT_EQ("the clipboard is empty", why);
    EXPECT_FALSE(paste(small_doc, huge).touches_map());
    EXPECT_EQ("the clipboard is larger than the map", why);
    // The rectangle spans columns -9 to -5. With wrapping on these would fold to 71 to 75 and
    // could be cleared; with it off no tile of the rectangle is on the map.
    m.set_x_wrap(false);
    EXPECT_FALSE(doc.apply_regions([&](map& w, std::vector<region_edit>& applied) {
                        return clear_rectangle(w, tile_rect{-9, 0, 5, 5}, applied, &why);
                    })
                     .touches_map());
    EXPECT_EQ("the rectangle lies off the map", why);
    EXPECT_EQ(0u, doc.history().undo_steps());
    EXPECT_EQ(0u, small_doc.history().undo_steps());
    // The document counts only its own steps as modifications, so neither the refusals nor the
    // wrapping switched directly on the map show here.
    EXPECT_FALSE(doc.modified());
}

TEST_F(mirrored_edit, a_region_step_counts_its_tiles_and_goes_past_the_budget) {
    map_document doc(m);
    const map_clipboard c = copy_region(m, tile_rect{0, 0, 40, 30});
    doc.apply_regions([&](map& w, std::vector<region_edit>& applied) {
        return paste_mirrored(w, c, coord(40, 30), symmetry_off, 2, false, applied);
    });
    const std::size_t one = doc.history().bytes();
    // The 40 by 30 paste has 1200 tiles of four ints and one byte each. With four-byte ints that
    // is 17 bytes a tile, so the step must count at least 20400 bytes and at most twice that,
    // 40800.
    EXPECT_GE(one, 40u * 30u * (4 * sizeof(int) + 1));
    EXPECT_LE(one, 2 * 40u * 30u * (4 * sizeof(int) + 1));
    // Room for one such step but not for two. The clearing below covers the same 1200 tiles, so
    // recording it pushes the older step out.
    doc.set_history_budget(one + one / 2);
    doc.apply_regions([&](map& w, std::vector<region_edit>& applied) {
        return clear_rectangle(w, tile_rect{0, 0, 40, 30}, applied);
    });
    EXPECT_EQ(1u, doc.history().undo_steps()); // the paste went to keep to the budget
    EXPECT_LE(doc.history().bytes(), one + one / 2);
}
