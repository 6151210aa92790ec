// Tests of seeded generation: one seed, one map; sizes turned away with a reason; the
// start search's count.
#include "world/map.hpp"
#include "world/seeded_map.hpp"

#include "default_tables.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using tess_test::default_tables;

// Maps made by generate_seeded_map are compared here with each other, with a run of the
// generator's steps by hand, and with the promised spacing, counts and refusals. The comparison
// covers size, wrap flags, starts, terrain, resources and rivers, but not land owners or
// improvements. Sizes are compared first because the tile loop reads both maps with the bounds of
// a. The tests share the process-wide state of rand, so a test that depends on it seeds it itself.
bool same_tiles(const map& a, const map& b) {
    if (a.size_x() != b.size_x() || a.size_y() != b.size_y() || a.x_wrap != b.x_wrap ||
        a.y_wrap != b.y_wrap || a.start_positions != b.start_positions)
        return false;
    for (int y = 0; y < a.size_y(); ++y)
        for (int x = 0; x < a.size_x(); ++x)
            if (a.get_terrain(x, y) != b.get_terrain(x, y) ||
                a.get_resource(x, y) != b.get_resource(x, y) ||
                a.has_river(x, y) != b.has_river(x, y))
                return false;
    return true;
}

// A request that leaves room for all 8 starts. Wrapping keeps the defaults of the request type,
// and tests that need other sizes or counts change the returned value.
map_generation_request request(unsigned seed) {
    map_generation_request r;
    r.width = 80;
    r.height = 60;
    r.seed = seed;
    r.start_count = 8;
    return r;
}

TEST(seeded_map, one_seed_gives_one_map_whatever_rand_did_before) {
    const default_tables t;
    map first, second, other;
    // This seed and the extra rand call below put the global sequence in a different state before
    // each generation. Equal maps then show that only the seed in the request matters.
    std::srand(99);
    ASSERT_TRUE(generate_seeded_map(request(7), t.terrain, t.resources, first).made());
    std::rand();
    generate_seeded_map(request(7), t.terrain, t.resources, second);
    generate_seeded_map(request(8), t.terrain, t.resources, other);
    EXPECT_TRUE(same_tiles(first, second));
    EXPECT_FALSE(same_tiles(first, other));

    // The same as seeding rand by hand and running the generator's two steps.
    map by_hand(80, 60, t.terrain, t.resources);
    // Seeding comes after the map is constructed and directly before the terrain step. A rand call
    // in between would shift the sequence and give other terrain.
    std::srand(7);
    by_hand.generate_terrain();
    const std::vector<coord> sites =
        by_hand.find_start_positions(8, start_search_demanding, start_min_distance);
    // The position in the list becomes the civilization number, so the order of the sites matters
    // for equality too.
    for (std::size_t i = 0; i < sites.size(); ++i)
        by_hand.set_civ_start_position(sites[i], int(i));
    EXPECT_TRUE(same_tiles(first, by_hand));
}

TEST(seeded_map, places_every_start_on_a_default_map_far_enough_apart) {
    const default_tables t;
    map m;
    const map_generation_result r = generate_seeded_map(request(3), t.terrain, t.resources, m);
    EXPECT_EQ(r.starts_wanted, 8);
    EXPECT_EQ(r.starts_placed, 8);
    EXPECT_EQ(r.shortfall(), "");
    ASSERT_EQ(m.start_positions.size(), 8u);
    for (const auto& a : m.start_positions) {
        EXPECT_TRUE(m.resconf.can_found_city(m.get_terrain(a.second.x, a.second.y)));
        for (const auto& b : m.start_positions) {
            // Takes each pair once and skips a start paired with itself, whose distance of 0 would
            // fail.
            if (a.first < b.first) {
                EXPECT_GE(m.manhattan_distance(a.second.x, a.second.y, b.second.x, b.second.y),
                          int(start_min_distance));
            }
        }
    }
}

TEST(seeded_map, says_how_many_starts_it_placed_when_sites_run_out) {
    const default_tables t;
    map m;
    map_generation_request r = request(3);
    // 40 is the smallest side allowed, so 200 starts have only 1600 tiles to share.
    r.width = r.height = 40;
    r.start_count = 200;
    const map_generation_result result = generate_seeded_map(r, t.terrain, t.resources, m);
    ASSERT_TRUE(result.made());
    EXPECT_LT(result.starts_placed, 200);
    EXPECT_EQ(int(m.start_positions.size()), result.starts_placed);
    // The expected text uses the reported count, so the test does not depend on exactly where the
    // search gives up.
    EXPECT_EQ(result.shortfall(), "placed " + std::to_string(result.starts_placed) +
                                      " of 200 start positions: the map has too few good city "
                                      "sites");
}

TEST(seeded_map, refuses_sizes_outside_the_editor_limits_and_keeps_the_map) {
    const default_tables t;
    struct case_ {
        int w, h;
        const char* reason;
    } cases[] = {
        {39, 60, "the width must be between 40 and 1024 tiles, not 39"},
        {1025, 60, "the width must be between 40 and 1024 tiles, not 1025"},
        {80, 20, "the height must be between 40 and 1024 tiles, not 20"},
        {80, -5, "the height must be between 40 and 1024 tiles, not -5"},
    };
    for (const case_& c : cases) {
        // The map is 50 wide, a width no case asks for, so finding 50 afterwards shows that the
        // refused request did not replace it.
        map m(50, 50, t.terrain, t.resources);
        map_generation_request r = request(1);
        r.width = c.w;
        r.height = c.h;
        const map_generation_result result = generate_seeded_map(r, t.terrain, t.resources, m);
        EXPECT_FALSE(result.made());
        EXPECT_EQ(result.refusal, c.reason);
        EXPECT_EQ(m.size_x(), 50);
    }
    // Both ends of the range are allowed: an empty reason means the size is accepted.
    EXPECT_EQ(generation_size_refusal(40, 40), "");
    EXPECT_EQ(generation_size_refusal(1024, 1024), "");
}

} // namespace
