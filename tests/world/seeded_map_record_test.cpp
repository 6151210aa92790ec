// Classic seeded maps against checksums recorded before the generator had other styles:
// the tiles of every layer, and the start positions the classic search places, stay the
// same bytes.
#include "world/map.hpp"
#include "world/seeded_map.hpp"

#include "default_tables.hpp"
#include "map_checksum.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct recorded_seeded_map {
    int w, h;
    bool x_wrap;
    unsigned seed;
    unsigned long long tiles;  // every layer, without the start positions
    int classic_starts;        // how many the classic search placed, for civilizations 0..
    unsigned long long starts; // those start positions
};

void PrintTo(const recorded_seeded_map& c, std::ostream* os) {
    *os << c.w << "x" << c.h << " wrap " << c.x_wrap << " seed " << c.seed;
}

class seeded_map_record_test : public ::testing::TestWithParam<recorded_seeded_map> {};

TEST_P(seeded_map_record_test, classic_maps_keep_their_recorded_bytes) {
    const recorded_seeded_map c = GetParam();
    static const tess_test::default_tables t;
    map_generation_request request;
    request.width = c.w;
    request.height = c.h;
    request.wrap_x = c.x_wrap;
    request.seed = c.seed;
    request.start_count = 8;
    map m;
    ASSERT_TRUE(generate_seeded_map(request, t.terrain, t.resources, m).made());
    // The widened search gives every civilization a start the classic one left out.
    ASSERT_EQ(m.start_positions.size(), 8u);
    for (const auto& s : m.start_positions)
        EXPECT_TRUE(m.can_found_city_on(s.second.x, s.second.y));
    tess_test::layer_hash starts;
    for (int civ = 0; civ < c.classic_starts; ++civ) {
        const coord s = m.get_civ_start_position(civ);
        starts.add(s.x);
        starts.add(s.y);
    }
    m.start_positions.clear();
    EXPECT_EQ(tess_test::map_checksum(m, 0), c.tiles);
    EXPECT_EQ(starts.value(), c.starts);
}

INSTANTIATE_TEST_SUITE_P(
    seeds, seeded_map_record_test,
    ::testing::Values(
        recorded_seeded_map{40, 40, true, 1, 14688197327243464716ULL, 3, 3973288240263092190ULL},
        recorded_seeded_map{40, 40, false, 2, 17216562411391788718ULL, 3, 12030879412043172306ULL},
        recorded_seeded_map{80, 60, true, 3, 17466733675453675275ULL, 8, 2906422305178574981ULL},
        recorded_seeded_map{80, 60, true, 42, 4500332149489835335ULL, 8, 10680183897041839591ULL},
        recorded_seeded_map{256, 256, true, 5, 2108235833954013614ULL, 8, 4520411664594637388ULL},
        recorded_seeded_map{1024, 1024, true, 7, 17165196102267651462ULL, 2,
                            4067285491382509439ULL}));

} // namespace
