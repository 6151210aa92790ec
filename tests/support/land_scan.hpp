// Owned land counted by scanning every tile, to hold the counts a map keeps against.
#pragma once

#include "world/map.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tess_test {

// Land tiles (not water) of each owner found by a scan of the whole map.
inline std::map<int, long long> scanned_land(const map& m) {
    std::map<int, long long> owned;
    for (int y = 0; y < m.size_y(); ++y)
        for (int x = 0; x < m.size_x(); ++x) {
            const int owner = m.get_land_owner(x, y);
            if (owner >= 0 && !m.resconf.is_water(m.get_terrain(x, y)))
                ++owned[owner];
        }
    return owned;
}

// Whether the map's kept counts equal a scan, for every owner from -1 to past the last found
// and for the extra owners given.
inline ::testing::AssertionResult land_counts_match(const map& m,
                                                    std::initializer_list<int> extra = {}) {
    std::map<int, long long> owned = scanned_land(m);
    std::set<int> owners(extra);
    for (int owner = -1; owner <= (owned.empty() ? 0 : owned.rbegin()->first) + 1; ++owner)
        owners.insert(owner);
    for (int owner : owners)
        if (m.owned_land(owner) != owned[owner])
            return ::testing::AssertionFailure()
                   << "owner " << owner << ": kept " << m.owned_land(owner) << ", scanned "
                   << owned[owner];
    return ::testing::AssertionSuccess();
}

} // namespace tess_test
