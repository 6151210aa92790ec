// Tests of land masses: eight-way steps, the wrapped edges, water and unknown terrain.
#include "world/land_masses.hpp"
#include "world/map.hpp"

#include "small_rules.hpp"

#include <gtest/gtest.h>

namespace {

using namespace small_rules;

TEST(land_masses, join_diagonally_and_across_the_edges_that_wrap) {
    struct case_ {
        bool x_wrap, y_wrap;
        int masses;
    } cases[] = {{false, false, 3}, {true, false, 2}, {false, true, 2}, {true, true, 1}};
    for (const case_& c : cases) {
        SCOPED_TRACE(std::to_string(c.x_wrap) + std::to_string(c.y_wrap));
        map m(6, 5, terrain(), resources());
        m.set_x_wrap(c.x_wrap);
        m.set_y_wrap(c.y_wrap);
        m.set_terrain(3, 0, grass);
        m.set_terrain(4, 0, mountains);
        m.set_terrain(5, 1, hills);  // diagonal to (4, 0)
        m.set_terrain(0, 2, grass);  // diagonal to (5, 1) across the column edge
        m.set_terrain(2, 4, plains); // diagonal to (3, 0) across the row edge
        m.set_terrain(3, 1, sea);
        m.set_terrain(1, 1, 9); // an index without terrain is water (class 0) here
        const land_masses lm(m);
        EXPECT_EQ(lm.count(), c.masses);
        EXPECT_EQ(lm.mass_at(5, 1), lm.mass_at(4, 0));
        EXPECT_EQ(lm.mass_at(0, 2) == lm.mass_at(5, 1), c.x_wrap);
        EXPECT_EQ(lm.mass_at(2, 4) == lm.mass_at(3, 0), c.y_wrap);
        EXPECT_EQ(lm.mass_at(3, 1), -1);
        EXPECT_EQ(lm.mass_at(1, 1), -1);
        EXPECT_EQ(lm.mass_at(0, 0), -1);
        EXPECT_EQ(lm.mass_at(6, 2), c.x_wrap ? lm.mass_at(0, 2) : -1);
        EXPECT_EQ(lm.tiles_in(lm.mass_at(2, 4)), c.y_wrap ? (c.x_wrap ? 5 : 4) : 1);
    }
}

} // namespace
