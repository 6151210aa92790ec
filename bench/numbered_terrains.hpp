// A terrain table of plain numbered terrains for the benchmarks that need no
// real rules. Header-only: every .cpp file of bench/ is a benchmark program of its own.
#pragma once

#include "rules/resource_configuration.hpp"

#include <initializer_list>
#include <string>

namespace bench {

// Terrains "Terrain 0", "Terrain 1", ... of the given classes, cities allowed on plain land.
inline resource_configuration numbered_terrains(std::initializer_list<int> classes) {
    resource_configuration rc;
    int t = 0;
    for (const int c : classes) {
        rc.resource_name[t] = "Terrain " + std::to_string(t);
        rc.terrain_type[t] = c;
        rc.allow_city[t] = c == class_land;
        ++t;
    }
    return rc;
}

} // namespace bench
