// Tests of the continents style and the widened start search: one request, one map; the
// land share asked over sizes and seeds; a start for every civilization at small, middle and
// the largest sizes; parameters out of range refused with their reason.
#include "world/generator_options.hpp"
#include "world/land_masses.hpp"
#include "world/map.hpp"
#include "world/seeded_map.hpp"
#include "world/start_sites.hpp"

#include "default_tables.hpp"
#include "map_checksum.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

const tess_test::default_tables& tables() {
    // Built at the first call and kept for the whole run, so all tests here share one set of
    // tables.
    static const tess_test::default_tables t;
    return t;
}

// Eight starts are asked for, civilizations 0 to 7; a test that needs none sets start_count to 0
// itself.
map_generation_request continents(int w, int h, unsigned seed, int land) {
    map_generation_request r;
    r.width = w;
    r.height = h;
    r.seed = seed;
    r.start_count = 8;
    r.options.style = style_continents;
    r.options.land_percent = land;
    return r;
}

map generated(const map_generation_request& r) {
    map m;
    // gtest's ASSERT macros need a function returning void, so a failed generation is only
    // recorded here and the map is returned all the same.
    EXPECT_TRUE(generate_seeded_map(r, tables().terrain, tables().resources, m).made());
    return m;
}

double land_percent(const map& m) {
    long long land = 0;
    for (std::size_t i = 0; i < m.terrain.cells(); ++i)
        land += !m.resconf.is_water(m.terrain.data[i]);
    // The result is in percent, not a fraction: 480 land cells of 1600 give 30. The map must have
    // at least one cell.
    return 100.0 * double(land) / double(m.terrain.cells());
}

// Every start on a land mass of at least a city's 21 tiles.
void expect_starts_on_city_sized_land(const map& m) {
    const land_masses masses(m);
    for (const auto& s : m.start_positions) {
        const int mass = masses.mass_at(s.second.x, s.second.y);
        // Water has mass -1, so this catches a start at sea before the number is passed to
        // tiles_in. A failure leaves this helper only; the calling test goes on.
        ASSERT_GE(mass, 0) << "civ " << s.first;
        EXPECT_GE(masses.tiles_in(mass), 21) << "civ " << s.first;
    }
}

// Every civilization 0..7 starts on a tile where a city may be founded, the starts apart.
void expect_every_start(const map& m, int least_apart) {
    ASSERT_EQ(m.start_positions.size(), 8u);
    for (const auto& a : m.start_positions) {
        EXPECT_TRUE(m.can_found_city_on(a.second.x, a.second.y)) << "civ " << a.first;
        for (const auto& b : m.start_positions)
            if (a.first < b.first) {
                EXPECT_GE(m.manhattan_distance(a.second.x, a.second.y, b.second.x, b.second.y),
                          least_apart);
            }
    }
}

TEST(continents_style, one_request_gives_one_map_and_each_parameter_changes_it) {
    for (bool wrap : {true, false}) {
        map_generation_request r = continents(96, 64, 21, 40);
        r.wrap_x = wrap;
        // The second argument is a constant 0, so equal checksums here speak for the map alone and
        // not for the state of any random sequence.
        const unsigned long long first = tess_test::map_checksum(generated(r), 0);
        EXPECT_EQ(tess_test::map_checksum(generated(r), 0), first);
        map_generation_request other = r;
        other.seed = 22;
        EXPECT_NE(tess_test::map_checksum(generated(other), 0), first);
        // Each variant starts again from r, so it differs from the first map in a single
        // parameter.
        other = r;
        other.options.continents = 3;
        EXPECT_NE(tess_test::map_checksum(generated(other), 0), first);
        other = r;
        other.options.temperature = temperature_cold;
        EXPECT_NE(tess_test::map_checksum(generated(other), 0), first);
        other = r;
        other.options.wetness = wetness_wet;
        EXPECT_NE(tess_test::map_checksum(generated(other), 0), first);
    }
}

TEST(continents_style, land_share_is_the_asked_one_over_sizes_and_seeds) {
    const struct { int w, h; } sizes[] = {{40, 40}, {80, 60}, {200, 120}, {256, 256}};
    for (const auto& size : sizes)
        for (unsigned seed : {1u, 2u})
            for (int land : {10, 30, 55, 90}) {
                map_generation_request r = continents(size.w, size.h, seed, land);
                // Starts have no bearing on the land share, so the search for them is left out.
                r.start_count = 0;
                const double share = land_percent(generated(r));
                // The tolerance is in percentage points: a request for 30 accepts 28 to 32, which
                // on 40 by 40 means 32 tiles either way.
                EXPECT_NEAR(share, land, 2.0) << size.w << "x" << size.h << " seed " << seed;
            }
}

TEST(continents_style, coasts_are_rings_of_sea_as_the_editor_paints_them) {
    const map m = generated(continents(80, 60, 4, 30));
    // Coast is the first terrain of the sea class; other water types count as open water.
    const int sea = m.resconf.first_of_class(class_sea);
    for (int y = 0; y < m.size_y(); ++y)
        for (int x = 0; x < m.size_x(); ++x) {
            const int t = m.get_terrain(x, y);
            if (!m.resconf.is_water(t))
                continue;
            bool by_land = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // The neighbour may lie off the map, and a negative terrain is not taken for
                    // land. The tile itself is visited too, but it is water and changes nothing.
                    const int n = m.get_terrain(x + dx, y + dy);
                    by_land = by_land || (n >= 0 && !m.resconf.is_water(n));
                }
            // This works both ways: water touching land, even diagonally, must be coast, and water
            // away from land must not be.
            EXPECT_EQ(t == sea, by_land) << x << "," << y;
        }
}

TEST(start_search, every_civilization_starts_on_small_middle_and_largest_maps) {
    for (int side : {40, 256, 1024}) {
        const map m = generated(continents(side, side, 7, 30));
        SCOPED_TRACE(side);
        // Continents maps have to keep starts 10 apart; the classic ones below are held to 2 and
        // are not checked for the size of their land masses.
        expect_every_start(m, 10);
        expect_starts_on_city_sized_land(m);
    }
    // Classic maps: the classic search first, the widened one fills in.
    for (int side : {40, 256}) {
        map_generation_request r = continents(side, side, 1, 30);
        r.options.style = style_classic;
        SCOPED_TRACE(side);
        expect_every_start(generated(r), 2);
    }
}

// Land in 32 islands on a 40 by 40 map: most are smaller than a city's area, so the search
// leaves civilizations out and says so rather than put them there.
TEST(start_search, never_places_on_land_masses_smaller_than_a_city_and_says_how_many) {
    // Ten percent of 1600 tiles is 160, or about 5 for each of 32 islands, far below the 21 a
    // start needs.
    map_generation_request r = continents(40, 40, 9, 10);
    r.options.continents = 32;
    map m;
    const map_generation_result result =
        generate_seeded_map(r, tables().terrain, tables().resources, m);
    ASSERT_TRUE(result.made());
    expect_starts_on_city_sized_land(m);
    // The count reported must match what the map holds, since the shortfall message is built
    // around that number.
    EXPECT_EQ(result.starts_placed, int(m.start_positions.size()));
    EXPECT_LT(result.starts_placed, 8);
    EXPECT_EQ(result.shortfall(), "placed " + std::to_string(result.starts_placed) +
                                      " of 8 start positions: the map has too few good city "
                                      "sites");
}

TEST(start_search, keeps_the_starts_there_and_says_why_when_the_land_has_no_site) {
    // A newly built map is all water, as the second half of this test relies on, so this 10 by 10
    // square is the only land.
    map m(60, 60, tables().terrain, tables().resources);
    const int meadow = 2; // a terrain of the default ruleset where cities may be founded
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            m.set_terrain(x, y, meadow);
    m.set_civ_start_position(coord(12, 12), 3);
    // Civilization 3 keeps its start, so of the four asked for only 0, 1 and 2 are open, and
    // placed and missing add up to 3.
    const start_fill fill = fill_start_positions(m, 4);
    EXPECT_EQ(m.get_civ_start_position(3), coord(12, 12));
    EXPECT_EQ(fill.placed + fill.missing, 3);
    for (int civ = 0; civ < 3; ++civ) {
        const coord c = m.get_civ_start_position(civ);
        // A negative x means the civilization got no start. How many of the three find room is
        // left open here; those that do must be on a valid site.
        if (c.x >= 0) {
            EXPECT_TRUE(m.can_found_city_on(c.x, c.y));
        }
    }

    map water(60, 60, tables().terrain, tables().resources);
    const start_fill none = fill_start_positions(water, 2);
    EXPECT_EQ(none.placed, 0);
    EXPECT_EQ(none.missing, 2);
    EXPECT_EQ(none.reason, "the map has no land where a city may be founded");
}

TEST(generator_options, parameters_out_of_range_are_refused_with_a_reason) {
    // The refused rows lie one step outside the limits (9 and 91, -1 and 33) and the last two
    // exactly on them. An empty reason means the options are accepted.
    const struct {
        int land, continents;
        const char* reason;
    } cases[] = {
        {9, 0, "the land share must be between 10 and 90 percent, not 9"},
        {91, 0, "the land share must be between 10 and 90 percent, not 91"},
        {30, -1, "the number of continents must be between 1 and 32 (or automatic), not -1"},
        {30, 33, "the number of continents must be between 1 and 32 (or automatic), not 33"},
        {10, 1, ""},
        {90, 32, ""},
    };
    for (const auto& c : cases) {
        map_generation_request r = continents(50, 50, 1, c.land);
        r.options.continents = c.continents;
        EXPECT_EQ(generator_options_refusal(r.options), c.reason);
        if (*c.reason == '\0')
            continue;
        // 45 by 45 differs from the 50 by 50 requested, so a map replaced despite the refusal
        // would be noticed.
        map m(45, 45, tables().terrain, tables().resources);
        const map_generation_result result =
            generate_seeded_map(r, tables().terrain, tables().resources, m);
        EXPECT_EQ(result.refusal, c.reason);
        EXPECT_EQ(m.size_x(), 45); // the map stays
    }
    // The classic style takes none of them, so they are not looked at.
    generator_options classic;
    // A share of 0 is outside 10 to 90 and would be refused for the continents style.
    classic.land_percent = 0;
    EXPECT_EQ(generator_options_refusal(classic), "");
}

TEST(generator_options, names_read_back_as_written) {
    for (generator_style s : {style_classic, style_continents}) {
        generator_style read;
        // ASSERT because read holds no value unless the name was recognised.
        ASSERT_TRUE(style_from_name(style_name(s), read));
        EXPECT_EQ(read, s);
    }
    generator_temperature t;
    EXPECT_TRUE(temperature_from_name("hot", t));
    EXPECT_EQ(t, temperature_hot);
    EXPECT_FALSE(temperature_from_name("warm", t));
    generator_wetness w;
    EXPECT_TRUE(wetness_from_name("dry", w));
    EXPECT_EQ(w, wetness_dry);
    // Names are matched by case, so the capital letter alone makes this one unknown.
    EXPECT_FALSE(wetness_from_name("Dry", w));
    // The automatic number grows with the map but much slower than its area: 1600 tiles give 2 and
    // 1048576 give 17, within the 1 to 32 that may be asked for.
    EXPECT_EQ(automatic_continents(40, 40), 2);
    EXPECT_EQ(automatic_continents(1024, 1024), 17);
}

} // namespace
