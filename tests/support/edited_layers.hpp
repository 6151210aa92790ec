// Comparing the layers the editor changes: size, terrain, resources, rivers
// and start positions.
#pragma once

#include "world/map.hpp"

#include <gtest/gtest.h>

namespace edit_test {

// Whether two maps have the same size, terrain, resources, rivers and start
// positions; the message names the first difference.
inline ::testing::AssertionResult same_edited_layers(const map& a, const map& b) {
    if (a.size_x() != b.size_x() || a.size_y() != b.size_y())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.size_y(); ++y)
        for (int x = 0; x < a.size_x(); ++x) {
            if (a.get_terrain(x, y) != b.get_terrain(x, y))
                return ::testing::AssertionFailure() << "terrain at " << x << "," << y;
            if (a.get_resource(x, y) != b.get_resource(x, y))
                return ::testing::AssertionFailure() << "resource at " << x << "," << y;
            if (a.has_river(x, y) != b.has_river(x, y))
                return ::testing::AssertionFailure() << "river at " << x << "," << y;
        }
    if (a.get_start_positions() != b.get_start_positions())
        return ::testing::AssertionFailure() << "start positions";
    return ::testing::AssertionSuccess();
}

} // namespace edit_test
