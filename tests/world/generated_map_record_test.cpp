// Generated maps for fixed seeds, sizes and wrap settings against checksums recorded from
// the generator: any change to a random draw or to what a phase writes shows up here.
#include "world/map.hpp"

#include "map_checksum.hpp"
#include "rules/rule_readers.hpp"
#include "small_rules.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

using tess_test::map_checksum;

// One row of the table at the end: the inputs of a generation and the checksum they must lead to.
struct recorded_case {
    bool default_rules; // the shipped default ruleset, else the small one of the world tests
    int w, h;
    bool x_wrap, y_wrap;
    unsigned seed;
    unsigned long long checksum;
};

// gtest finds this overload through the type's namespace and prints it for a failing row;
// otherwise it would show the raw bytes of the struct.
void PrintTo(const recorded_case& c, std::ostream* os) {
    *os << (c.default_rules ? "default" : "small") << " rules " << c.w << "x" << c.h << " wrap "
        << c.x_wrap << c.y_wrap << " seed " << c.seed;
}

class generated_map_record_test : public ::testing::TestWithParam<recorded_case> {};

TEST_P(generated_map_record_test, matches_the_recorded_checksum) {
    const recorded_case c = GetParam();
    resource_configuration rc = small_rules::terrain();
    resource_map resources = small_rules::resources();
    if (c.default_rules) {
        // These rows read the shipped rule files, so an edit to terrain.txt or resources.txt can
        // alter the checksums without any change to the generator.
        const std::string dir = std::string(TESS_DATA_DIR) + "/rulesets/default/rules";
        rc = read_terrain_file(dir + "/terrain.txt");
        resources = read_resource_file(dir + "/resources.txt");
    }
    map m(c.w, c.h, rc, resources);
    // Wrapping is set before generation so that the generator works with the edges of this row.
    m.set_x_wrap(c.x_wrap);
    m.set_y_wrap(c.y_wrap);
    // Seeding comes after the map is built and directly before generation, so nothing done earlier
    // can shift the draws.
    std::srand(c.seed);
    m.generate_terrain();
    // The draw that follows goes into the checksum too. A phase that takes one number more or less
    // is thus noticed even if the map comes out the same.
    const int next = std::rand();
    EXPECT_EQ(map_checksum(m, next), c.checksum);
}

// The sequence of rand() is left to the C library, so these values hold for the one they were
// recorded with.
INSTANTIATE_TEST_SUITE_P(
    seeds, generated_map_record_test,
    ::testing::Values(recorded_case{true, 40, 40, true, false, 1, 9852088321452153325ULL},
                      recorded_case{true, 80, 60, true, false, 7, 5973184576036794619ULL},
                      recorded_case{true, 80, 60, false, false, 8, 10451696941238966222ULL},
                      recorded_case{true, 64, 48, true, true, 9, 9270923847644982580ULL},
                      recorded_case{true, 50, 21, false, false, 10, 15225369857899712833ULL},
                      recorded_case{true, 33, 77, false, true, 11, 9407681393785953660ULL},
                      recorded_case{true, 256, 256, true, false, 12, 15563051040103952343ULL},
                      recorded_case{true, 300, 90, false, true, 13, 14317288278547400009ULL},
                      recorded_case{false, 80, 60, true, false, 14, 17935691386577405411ULL},
                      recorded_case{false, 120, 45, false, true, 15, 7765784322645326912ULL}));

} // namespace
