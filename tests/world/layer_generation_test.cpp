// Tests of generating one layer of an existing map: only that layer changes, one seed
// gives one result, and replacing or keeping what was there.
#include "world/layer_generation.hpp"
#include "world/map.hpp"
#include "world/seeded_map.hpp"

#include "default_tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using tess_test::default_tables;

// A generated default map with a hand-made resource, river, owner and road on top.
map sample_map(const default_tables& t) {
    map_generation_request r;
    r.seed = 11;
    r.start_count = 8;
    map m;
    generate_seeded_map(r, t.terrain, t.resources, m);
    // Scans column by column for the first land tile without a resource (0 means none), puts the
    // extras there and returns. If there is no such tile, the generated map comes back as it is.
    for (int x = 0; x < m.size_x(); ++x)
        for (int y = 0; y < m.size_y(); ++y)
            if (!m.resconf.is_water(m.get_terrain(x, y)) && m.get_resource(x, y) == 0) {
                m.set_resource(x, y, m.rmap.begin()->first); // not allowed there, but kept
                m.set_river(x, y, true);
                m.set_land_owner(2, x, y);
                m.improv_map.set(x, y, 1);
                return m;
            }
    return m;
}

template <typename T> bool same_grid(const buf2d<T>& a, const buf2d<T>& b) {
    // Sizes are compared first because std::equal reads a.cells() elements from both buffers; a
    // smaller b would be read past its end.
    return a.size_x == b.size_x && a.size_y == b.size_y &&
           std::equal(a.data.get(), a.data.get() + a.cells(), b.data.get());
}

// Everything but the layer that was generated.
void expect_other_layers_kept(const map& before, const map& after, generated_layer layer) {
    // Terrain, owners, improvements and wrapping are not among the generated layers, so they must
    // stay whichever layer was asked for.
    EXPECT_TRUE(same_grid(before.terrain, after.terrain));
    EXPECT_TRUE(same_grid(before.land_map, after.land_map));
    EXPECT_TRUE(same_grid(before.improv_map, after.improv_map));
    EXPECT_EQ(before.x_wrap, after.x_wrap);
    EXPECT_EQ(before.y_wrap, after.y_wrap);
    if (layer != layer_resources) {
        EXPECT_TRUE(same_grid(before.res_map, after.res_map));
    }
    if (layer != layer_rivers) {
        EXPECT_TRUE(same_grid(before.river, after.river));
    }
    if (layer != layer_start_positions) {
        EXPECT_EQ(before.start_positions, after.start_positions);
    }
}

bool same_layer(const map& a, const map& b, generated_layer layer) {
    switch (layer) {
    case layer_resources:
        return same_grid(a.res_map, b.res_map);
    case layer_rivers:
        return same_grid(a.river, b.river);
    case layer_start_positions:
        return a.start_positions == b.start_positions;
    }
    // Reached only for a value that is none of the three layers; false then makes an expected
    // match fail.
    return false;
}

layer_generation_request request(generated_layer layer, unsigned seed, bool replace) {
    layer_generation_request r;
    r.layer = layer;
    r.seed = seed;
    r.replace = replace;
    r.start_count = 8;
    return r;
}

TEST(layer_generation, changes_only_its_layer_and_one_seed_gives_one_result) {
    const default_tables t;
    const map base = sample_map(t);
    for (generated_layer layer : {layer_resources, layer_rivers, layer_start_positions})
        for (bool replace : {false, true}) {
            SCOPED_TRACE(testing::Message() << "layer " << layer << " replace " << replace);
            // All three start from the same base. The first two share seed 5, and the third
            // differs in the seed alone, so a difference in its layer comes from the seed.
            map first = base, second = base, other = base;
            generate_layer(request(layer, 5, replace), first);
            generate_layer(request(layer, 5, replace), second);
            generate_layer(request(layer, 6, replace), other);
            expect_other_layers_kept(base, first, layer);
            // This holds for keeping as well: even on top of the existing layer, the generation
            // must add something.
            EXPECT_FALSE(same_layer(base, first, layer));
            EXPECT_TRUE(same_layer(first, second, layer));
            EXPECT_FALSE(same_layer(first, other, layer));
        }
}

// Keeping differs from replacing only where the map had a resource or river before.
TEST(layer_generation, keeping_adds_to_what_was_there_and_replacing_starts_from_nothing) {
    const default_tables t;
    const map base = sample_map(t);
    map kept = base, replaced = base;
    generate_layer(request(layer_resources, 3, false), kept);
    generate_layer(request(layer_resources, 3, true), replaced);
    // Counts the tiles where replacing departs from the base. If there were none, the loop could
    // not tell replacing from leaving the layer alone.
    int changed = 0;
    for (std::size_t i = 0; i < base.res_map.cells(); ++i) {
        const int before = base.res_map.data[i];
        // Both runs use seed 3, so the replaced map shows what was drawn for each tile. A tile
        // that had a resource keeps it; an empty one must hold exactly what the replacing run put
        // there.
        EXPECT_EQ(kept.res_map.data[i], before != 0 ? before : replaced.res_map.data[i]);
        changed += before != replaced.res_map.data[i];
    }
    EXPECT_GT(changed, 0);

    // Fresh copies of the base, so the resources generated above play no part in the rivers.
    kept = base;
    replaced = base;
    generate_layer(request(layer_rivers, 3, false), kept);
    generate_layer(request(layer_rivers, 3, true), replaced);
    // Keeping must give the union: a tile has a river if the base had one or the replacing run
    // drew one.
    for (std::size_t i = 0; i < base.river.cells(); ++i)
        EXPECT_EQ(kept.river.data[i], base.river.data[i] || replaced.river.data[i]);
}

TEST(layer_generation, start_positions_are_searched_afresh_and_counted) {
    const default_tables t;
    map m = sample_map(t);
    // The tile belongs to the first civilization already, so the setter adds no entry for 20. The
    // next line writes to the container directly and so gets its extra entry in.
    m.set_civ_start_position(m.start_positions.begin()->second, 20); // ignored: taken
    m.start_positions[30] = coord(0, 0);                             // a civilization not asked for
    // The return value is the number of starts placed. Civilizations 0 to 7 were asked for, so 30
    // has to be gone, and the size check would notice it staying.
    EXPECT_EQ(8, generate_layer(request(layer_start_positions, 9, true), m));
    ASSERT_EQ(8u, m.start_positions.size());
    for (const auto& s : m.start_positions) {
        EXPECT_LT(s.first, 8);
        EXPECT_TRUE(m.resconf.can_found_city(m.get_terrain(s.second.x, s.second.y)));
    }

    // A map built without generation is all water, so no site can be found. The start set by hand
    // must not survive the failed search.
    map sea(60, 50, t.terrain, t.resources);
    sea.set_civ_start_position(coord(3, 3), 0);
    EXPECT_EQ(0, generate_layer(request(layer_start_positions, 9, true), sea));
    EXPECT_TRUE(sea.start_positions.empty());
    layer_generation_request none = request(layer_start_positions, 9, true);
    // Asking for no starts at all is a valid request and reports 0.
    none.start_count = 0;
    EXPECT_EQ(0, generate_layer(none, sea));
}

} // namespace
