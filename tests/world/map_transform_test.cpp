// Whole-map transforms against a plain per-tile loop of the documented rules (every layer,
// the starts, the wrap flags and the owned land), the pairs that give the map back, resizing
// about every anchor, and the refusals that leave the map as it was.
#include "world/map_transform.hpp"

#include "land_scan.hpp"
#include "layered_map.hpp"
#include "small_rules.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <gtest/gtest.h>

#include <functional>

using tess_test::land_counts_match;
using tess_test::layered_map;
using tess_test::map_difference;

namespace {

// Each test takes maps from this helper, runs transform_map, resize_map or symmetrize_map on a
// copy, and checks the result against the untouched original. Moves are judged by expect_moved,
// which takes a function from old to new coordinates, while sequences that cancel out and refusals
// are judged by map_difference. The x axis wraps and the y axis does not, so a quarter turn that
// failed to exchange the two flags would show. Sides and seed can be chosen per test, with odd
// sides by default so that halves do not divide evenly.
map sample(int w = 45, int h = 41, unsigned seed = 7) {
    map m = layered_map(w, h, seed, small_rules::terrain(), small_rules::resources());
    m.set_x_wrap(true);
    m.set_y_wrap(false);
    return m;
}

// The meaning of x and y depends on kind: the angle in x for a rotation, the offsets for a shift,
// the new width and height for a resize. The anchor and the symmetry mode are not set here, so a
// caller that needs one assigns it to the returned value.
map_transform make(transform_kind kind, int x = 0, int y = 0) {
    map_transform t;
    t.kind = kind;
    t.x = x;
    t.y = y;
    return t;
}

// Every tile and start of before is found at where(x, y) on after, every tile of after that
// nothing lands on is the new-map ocean.
void expect_moved(const map& before, const map& after, const std::function<coord(coord)>& where) {
    // One flag per tile of the result, row by row with the width of after, not of before, since a
    // rotation or resize can change the row length.
    std::vector<bool> reached(std::size_t(after.size_x()) * std::size_t(after.size_y()));
    for (int y = 0; y < before.size_y(); ++y)
        for (int x = 0; x < before.size_x(); ++x) {
            const coord p = where(coord(x, y));
            // A crop sends some old tiles outside the new map. They have no counterpart to
            // compare, and reading or marking them would go out of bounds.
            if (p.x < 0 || p.x >= after.size_x() || p.y < 0 || p.y >= after.size_y())
                continue;
            reached[std::size_t(p.x) + std::size_t(p.y) * std::size_t(after.size_x())] = true;
            // ASSERT stops at the first wrong tile, which keeps one misplaced row from printing
            // thousands of failures. It leaves only this helper, so the calling test goes on.
            ASSERT_EQ(after.get_terrain(p.x, p.y), before.get_terrain(x, y)) << x << "," << y;
            ASSERT_EQ(after.get_land_owner(p.x, p.y), before.get_land_owner(x, y));
            ASSERT_EQ(after.get_improvements(p.x, p.y), before.get_improvements(x, y));
            ASSERT_EQ(after.get_resource(p.x, p.y), before.get_resource(x, y));
            ASSERT_EQ(after.has_river(p.x, p.y), before.has_river(x, y));
        }
    // The second pass covers tiles that no old tile maps to, as at the edges of a grown map. They
    // must be blank in each layer: ocean, owner -1, and no improvements, resource or river.
    for (int y = 0; y < after.size_y(); ++y)
        for (int x = 0; x < after.size_x(); ++x)
            if (!reached[std::size_t(x) + std::size_t(y) * std::size_t(after.size_x())]) {
                ASSERT_EQ(after.get_terrain(x, y), small_rules::ocean) << x << "," << y;
                ASSERT_EQ(after.get_land_owner(x, y), -1);
                ASSERT_EQ(after.get_improvements(x, y), 0);
                ASSERT_EQ(after.get_resource(x, y), 0);
                ASSERT_FALSE(after.has_river(x, y));
            }
    // The expected starts go through the same function and the same bounds test as the tiles.
    // Comparing the whole container also catches a start that should have been dropped or was
    // invented.
    std::map<int, coord> starts;
    for (const auto& s : before.start_positions) {
        const coord p = where(s.second);
        if (p.x >= 0 && p.x < after.size_x() && p.y >= 0 && p.y < after.size_y())
            starts[s.first] = p;
    }
    EXPECT_EQ(after.start_positions, starts);
    EXPECT_TRUE(land_counts_match(after));
    // The unit and city grids carry sizes of their own, so they could keep the old shape even when
    // the tiles are right.
    EXPECT_EQ(after.unit_map.size_x, after.size_x());
    EXPECT_EQ(after.unit_map.size_y, after.size_y());
    EXPECT_EQ(after.city_map.size_x, after.size_x());
    EXPECT_EQ(after.city_map.size_y, after.size_y());
}

// In C++ the remainder takes the sign of the left operand, so adding n once and reducing again
// brings negatives into 0..n-1. For mod(-100, 45), -100 % 45 is -10, plus 45 is 35, and the last
// step leaves 35.
int mod(int v, int n) {
    return ((v % n) + n) % n;
}

TEST(map_transform, each_transform_moves_every_layer_as_a_per_tile_loop_does) {
    const map before = sample();
    const int W = before.size_x();
    const int H = before.size_y();
    // swaps_wrap is set for the quarter turns only: there the old x axis becomes the new y axis,
    // and its wrap flag has to go with it.
    struct case_ {
        map_transform t;
        int width, height;
        bool swaps_wrap;
        std::function<coord(coord)> where;
    };
    // With W 45 and H 41, the 90 degree turn sends (0, 0) to (40, 0) and (44, 40) to (0, 44) on a
    // map 41 wide and 45 high. The larger shift exceeds both sides: (0, 0) goes to (35, 36), since
    // -100 reduces to 35 modulo 45 and 200 to 36 modulo 41.
    const case_ cases[] = {
        {make(transform_flip_x), W, H, false, [&](coord c) { return coord(W - 1 - c.x, c.y); }},
        {make(transform_flip_y), W, H, false, [&](coord c) { return coord(c.x, H - 1 - c.y); }},
        // A map H wide and W high: (x, y) -> (H-1-y, x).
        {make(transform_rotate, 90), H, W, true, [&](coord c) { return coord(H - 1 - c.y, c.x); }},
        {make(transform_rotate, 180), W, H, false,
         [&](coord c) { return coord(W - 1 - c.x, H - 1 - c.y); }},
        {make(transform_rotate, 270), H, W, true, [&](coord c) { return coord(c.y, W - 1 - c.x); }},
        {make(transform_shift, 3, -5), W, H, false,
         [&](coord c) { return coord(mod(c.x + 3, W), mod(c.y - 5, H)); }},
        {make(transform_shift, -100, 200), W, H, false,
         [&](coord c) { return coord(mod(c.x - 100, W), mod(c.y + 200, H)); }},
        {make(transform_shift, 0, 0), W, H, false, [](coord c) { return c; }},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(describe_transform(c.t));
        // A fresh copy per case keeps one transform from feeding the next, and leaves before as
        // the reference for the comparison.
        map after = before;
        const transform_result r = transform_map(after, c.t, 4);
        ASSERT_TRUE(r.done()) << r.refusal;
        // These transforms send each tile to a different tile of the result, so no start can fall
        // off.
        EXPECT_TRUE(r.removed_starts.empty());
        ASSERT_EQ(after.size_x(), c.width);
        ASSERT_EQ(after.size_y(), c.height);
        EXPECT_EQ(after.x_wrapping(), c.swaps_wrap ? before.y_wrapping() : before.x_wrapping());
        EXPECT_EQ(after.y_wrapping(), c.swaps_wrap ? before.x_wrapping() : before.y_wrapping());
        expect_moved(before, after, c.where);
    }
}

TEST(map_transform, pairs_of_transforms_give_the_map_back) {
    const map before = sample(50, 43, 11);
    // Each row composes to the identity. In the mixed one, the half turn gives (W-1-x, H-1-y), the
    // x flip restores x and the y flip restores y. In the last, the shifts add up to 17 + 33 = 50
    // and 30 + 13 = 43, exactly the sides of the map.
    const std::vector<std::vector<map_transform>> pairs = {
        {make(transform_flip_x), make(transform_flip_x)},
        {make(transform_flip_y), make(transform_flip_y)},
        {make(transform_rotate, 90), make(transform_rotate, 90), make(transform_rotate, 90),
         make(transform_rotate, 90)},
        {make(transform_rotate, 90), make(transform_rotate, 270)},
        {make(transform_rotate, 180), make(transform_rotate, 180)},
        {make(transform_rotate, 180), make(transform_flip_x), make(transform_flip_y)},
        {make(transform_shift, 7, -3), make(transform_shift, -7, 3)},
        {make(transform_shift, 17, 30), make(transform_shift, 33, 13)}, // a whole turn
    };
    for (const auto& steps : pairs) {
        map m = before;
        // Collects the steps applied so far, so a failure message shows where in the sequence it
        // happened.
        std::string what;
        for (const map_transform& t : steps) {
            what += describe_transform(t) + "; ";
            ASSERT_TRUE(transform_map(m, t, 4).done()) << what;
        }
        EXPECT_EQ(map_difference(m, before), "") << what;
        EXPECT_TRUE(land_counts_match(m)) << what;
    }
}

TEST(map_transform, resize_about_every_anchor_grows_and_crops) {
    const map before = sample(60, 50, 3);
    // In order: both sides grow, both shrink, one grows while the other shrinks, and no change at
    // all. The differences 13, 11 and -19 are odd, which brings the rounding of the middle anchors
    // into play.
    const struct size_case { int w, h; } sizes[] = {{73, 61}, {41, 40}, {90, 45}, {60, 50}};
    // The loop relies on the anchors being numbered from 0 row by row, nw first and se last, so
    // that a % 3 gives the column and a / 3 the row.
    for (int a = anchor_nw; a <= anchor_se; ++a)
        for (const size_case& s : sizes) {
            const resize_anchor anchor = resize_anchor(a);
            SCOPED_TRACE(std::string(anchor_name(anchor)) + " " + std::to_string(s.w) + "x" +
                         std::to_string(s.h));
            // The rule: 0 for west (north), W'-W for east (south), floor((W'-W)/2) between.
            auto offset = [](int place, int old_side, int new_side) {
                // Plain division rounds toward zero, so a negative difference is lowered by one
                // before halving to get the floor. From 60 to 41 the difference is -19 and (-19 -
                // 1) / 2 is -10, where -19 / 2 would give -9. An even -10 still gives -5, as -11 /
                // 2 truncates.
                const int d = new_side - old_side;
                return place == 0 ? 0 : place == 2 ? d : (d >= 0 ? d / 2 : (d - 1) / 2);
            };
            const int ox = offset(a % 3, before.size_x(), s.w);
            const int oy = offset(a / 3, before.size_y(), s.h);
            map after = before;
            // Crop so far that some start must go; keep one start safe at the middle.
            after.set_civ_start_position(coord(30, 25), 5);
            // Taken after the extra start is set, so that the expected starts and the removed list
            // include civilization 5.
            map kept = after;
            const transform_result r = resize_map(after, s.w, s.h, anchor);
            ASSERT_TRUE(r.done()) << r.refusal;
            ASSERT_EQ(after.size_x(), s.w);
            ASSERT_EQ(after.size_y(), s.h);
            EXPECT_EQ(after.x_wrapping(), kept.x_wrapping());
            EXPECT_EQ(after.y_wrapping(), kept.y_wrapping());
            expect_moved(kept, after, [&](coord c) { return coord(c.x + ox, c.y + oy); });
            // Walking the old starts in key order gives ascending civilization numbers, and the
            // comparison below holds removed_starts to that order too.
            std::vector<int> removed;
            for (const auto& st : kept.start_positions)
                if (!after.start_positions.count(st.first))
                    removed.push_back(st.first);
            EXPECT_EQ(r.removed_starts, removed);
        }
}

TEST(map_transform, anchor_offsets_follow_the_rule_and_names_read_back) {
    // The centre takes half of each growth, rounded down: 5 / 2 is 2 and 3 / 2 is 1.
    EXPECT_EQ(anchor_offset(anchor_c, 40, 40, 45, 43), coord(2, 1));
    EXPECT_EQ(anchor_offset(anchor_c, 45, 43, 40, 40), coord(-3, -2)); // floor(-5/2), floor(-3/2)
    // A corner on the south-east takes the whole difference on both axes, whatever its sign: 40 -
    // 45 is -5 and 50 - 43 is 7.
    EXPECT_EQ(anchor_offset(anchor_se, 45, 43, 40, 50), coord(-5, 7));
    EXPECT_EQ(anchor_offset(anchor_nw, 45, 43, 40, 50), coord(0, 0));
    // South mixes the two rules: x is in the middle column and takes half of 10, y is at the far
    // edge and takes all of it.
    EXPECT_EQ(anchor_offset(anchor_s, 40, 40, 50, 50), coord(5, 10));
    for (int a = anchor_nw; a <= anchor_se; ++a) {
        // Reset on each round, so a name that parses without storing its anchor cannot pass on the
        // value left by the round before.
        resize_anchor back = anchor_c;
        ASSERT_TRUE(parse_anchor(anchor_name(resize_anchor(a)), back));
        EXPECT_EQ(back, a);
    }
    resize_anchor unused;
    EXPECT_FALSE(parse_anchor("north", unused));
}

TEST(map_transform, bad_values_are_refused_with_nothing_changed) {
    const map before = sample(40, 40, 5);
    map lone = sample(45, 45, 5); // one start, in the top-left corner
    // Cropping 45 to 40 about the south-east corner shifts tiles by -5, so (1, 1) would land at
    // (-4, -4) and the map would be left with no start.
    lone.start_positions = {{2, coord(1, 1)}};
    map split = before; // every start in the right half
    // On a map 40 wide the left-right symmetry keeps columns 0 to 19, so the starts at x 30 and 39
    // both lie in the half that is overwritten.
    split.start_positions = {{0, coord(30, 3)}, {1, coord(39, 39)}};

    // The maps are held by reference, so the locals above must outlive the table. Cases that need
    // an anchor or a symmetry mode build their transform in a lambda called on the spot, since
    // make does not set those fields.
    const struct case_ {
        const char* what;
        const map& m;
        map_transform t;
        const char* refusal;
    } cases[] = {
        {"too narrow", before, make(transform_resize, 39, 50),
         "the width must be between 40 and 1024 tiles, not 39"},
        {"too high", before, make(transform_resize, 50, 1025),
         "the height must be between 40 and 1024 tiles, not 1025"},
        {"odd angle", before, make(transform_rotate, 45),
         "the rotation must be 90, 180 or 270 degrees, not 45"},
        {"no turn", before, make(transform_rotate, 0),
         "the rotation must be 90, 180 or 270 degrees, not 0"},
        {"crop off every start", lone,
         [] {
             map_transform t = make(transform_resize, 40, 40);
             t.anchor = anchor_se;
             return t;
         }(),
         "it would remove every start position"},
        {"symmetrize over every start", split,
         [] {
             map_transform t = make(transform_symmetrize);
             t.symmetry = symmetry_lr;
             return t;
         }(),
         "it would remove every start position"},
        {"symmetrize off", before,
         [] {
             map_transform t = make(transform_symmetrize);
             t.symmetry = symmetry_off;
             return t;
         }(),
         "symmetrize needs lr, tb, quad or rot180"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.what);
        // The case only gives const access, so the transform gets its own copy. The second copy is
        // what a refused call has to leave behind.
        map m = c.m;
        const map kept = m;
        const transform_result r = transform_map(m, c.t, 4);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(map_difference(m, kept), "");
    }
}

TEST(map_transform, maps_with_units_or_cities_are_refused) {
    unit_configuration_map types = small_rules::unit_types();
    map m = sample(40, 40, 9);
    const map kept = m;
    // The unit keeps a pointer into types, and the map is given a pointer to this local unit, so
    // both must live until remove_unit below.
    unit u(1, small_rules::warrior, 3, 4, 0, &types[small_rules::warrior], 3);
    m.add_unit(&u);
    for (const map_transform& t : {make(transform_flip_x), make(transform_resize, 50, 50),
                                   make(transform_rotate, 90), make(transform_shift, 1, 1)}) {
        const transform_result r = transform_map(m, t, 4);
        EXPECT_EQ(r.refusal, "the map holds units or cities, which transforms do not move");
    }
    // With the unit gone the map must equal the copy made before it was added, which shows that
    // none of the four refused transforms altered anything.
    m.remove_unit(&u);
    EXPECT_EQ(map_difference(m, kept), "");
}

TEST(map_transform, symmetrize_copies_the_kept_part_by_the_rules) {
    // Odd sides, so that the middle column and row and the centre tile are in play.
    const map before = sample(45, 41, 21);
    // With W 45 and H 41 the kept columns are 0 to 22 and the kept rows 0 to 20. Column 22 and row
    // 20 are their own mirror images.
    const int W = before.size_x();
    const int H = before.size_y();
    // The rules written out: lr keeps x < ceil(W/2), tb y < ceil(H/2), quad both; rot180
    // the rows above the middle and the left half of the odd middle row.
    auto source = [&](symmetry_mode mode, coord c) {
        const coord lr(c.x < (W + 1) / 2 ? c.x : W - 1 - c.x, c.y);
        const coord tb(c.x, c.y < (H + 1) / 2 ? c.y : H - 1 - c.y);
        switch (mode) {
        case symmetry_lr:
            return lr;
        case symmetry_tb:
            return tb;
        case symmetry_quad:
            return coord(lr.x, tb.y);
        default:
            return c.y < H / 2 || (c.y == H / 2 && c.x < (W + 1) / 2)
                       ? c
                       : coord(W - 1 - c.x, H - 1 - c.y);
        }
    };
    for (symmetry_mode mode : {symmetry_lr, symmetry_tb, symmetry_quad, symmetry_rot180}) {
        SCOPED_TRACE(symmetry_name(mode));
        map m = before;
        // Civilization 0 kept, 2 in the overwritten part for every mode.
        m.start_positions = {{0, coord(3, 4)}, {2, coord(W - 2, H - 3)}};
        const map kept = m;
        const transform_result r = symmetrize_map(m, mode, 4);
        ASSERT_TRUE(r.done()) << r.refusal;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const coord src = source(mode, coord(x, y));
                ASSERT_EQ(m.get_terrain(x, y), kept.get_terrain(src.x, src.y)) << x << "," << y;
                ASSERT_EQ(m.get_land_owner(x, y), kept.get_land_owner(src.x, src.y));
                ASSERT_EQ(m.get_improvements(x, y), kept.get_improvements(src.x, src.y));
                ASSERT_EQ(m.get_resource(x, y), kept.get_resource(src.x, src.y));
                ASSERT_EQ(m.has_river(x, y), kept.has_river(src.x, src.y));
            }
        // The image of civilization 0 goes to the next number, 1. Mirroring (3, 4) gives x = 44 -
        // 3 = 41, written W - 4, and y = 40 - 4 = 36, written H - 5. The quad mode makes three
        // images, which take 1, 2 and 3.
        std::map<int, coord> starts = {{0, coord(3, 4)}};
        if (mode == symmetry_lr)
            starts[1] = coord(W - 4, 4);
        if (mode == symmetry_tb)
            starts[1] = coord(3, H - 5);
        if (mode == symmetry_quad)
            starts = {{0, coord(3, 4)},
                      {1, coord(W - 4, 4)},
                      {2, coord(3, H - 5)},
                      {3, coord(W - 4, H - 5)}};
        if (mode == symmetry_rot180)
            starts[1] = coord(W - 4, H - 5);
        EXPECT_EQ(m.start_positions, starts);
        // In quad mode civilization 2 loses its old place but receives one of the images, so it
        // does not count as removed.
        EXPECT_EQ(r.removed_starts,
                  mode == symmetry_quad ? std::vector<int>{} : std::vector<int>{2});
        EXPECT_TRUE(land_counts_match(m));
    }
}

TEST(map_transform, symmetrize_keeps_kept_starts_and_wraps_the_civilizations) {
    map m = sample(40, 40, 2);
    // Kept starts stay: 0's image would go to 1 and 3's (wrapping around) to 0, but both
    // have kept starts; 1's image goes to 2.
    m.start_positions = {{0, coord(5, 5)}, {1, coord(6, 20)}, {3, coord(10, 30)}};
    // The 4 sets where the numbering wraps: the image of civilization 3 would go to (3 + 1) % 4 =
    // 0.
    const transform_result r = symmetrize_map(m, symmetry_lr, 4);
    ASSERT_TRUE(r.done()) << r.refusal;
    // The one new start is the image of (6, 20): with 40 columns, x becomes 39 - 6 = 33 and y
    // stays.
    const std::map<int, coord> expected = {
        {0, coord(5, 5)}, {1, coord(6, 20)}, {2, coord(33, 20)}, {3, coord(10, 30)}};
    EXPECT_EQ(m.start_positions, expected);
    // Only the civilization that really received an image is listed, not those whose own start
    // stood in the way.
    EXPECT_EQ(r.mirrored_starts, std::vector<int>{2});
    EXPECT_TRUE(r.removed_starts.empty());
}

} // namespace
