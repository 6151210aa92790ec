// A map whose every moving layer holds varied values (terrain, owners, improvements,
// resources, rivers) and a few start positions, for the tests and benchmarks that move
// tiles; and a comparison of two maps layer by layer.
#pragma once

#include "world/map.hpp"

#include <random>
#include <sstream>
#include <string>

namespace tess_test {

// w by h tiles of terrain 0..terrains-1 (owners -1..3, improvement bits 0..7, resources
// 0..2, rivers on a third), starts for civilizations 0..starts-1 on distinct tiles.
inline map layered_map(int w, int h, unsigned seed, const resource_configuration& rc,
                       const resource_map& rm, int terrains = 6, int starts = 4) {
    map m(w, h, rc, rm);
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            m.set_terrain(x, y, pick(terrains));
            m.set_land_owner(pick(5) - 1, x, y);
            m.improv_map.set(x, y, pick(8));
            m.set_resource(x, y, pick(3));
            m.set_river(x, y, pick(3) == 0);
        }
    for (int civ = 0; civ < starts;) {
        const coord c(pick(w), pick(h));
        if (m.start_position_owner(c.x, c.y) < 0)
            m.set_civ_start_position(c, civ++);
    }
    return m;
}

// "" when a and b have the same size, wrap flags, layers and start positions, else the
// first difference in words.
inline std::string map_difference(const map& a, const map& b) {
    std::ostringstream d;
    if (a.size_x() != b.size_x() || a.size_y() != b.size_y())
        d << "size " << a.size_x() << "x" << a.size_y() << " vs " << b.size_x() << "x"
          << b.size_y();
    else if (a.x_wrapping() != b.x_wrapping() || a.y_wrapping() != b.y_wrapping())
        d << "wrap flags differ";
    else if (a.start_positions != b.start_positions)
        d << "start positions differ";
    else
        for (int y = 0; y < a.size_y() && d.str().empty(); ++y)
            for (int x = 0; x < a.size_x() && d.str().empty(); ++x)
                if (a.get_terrain(x, y) != b.get_terrain(x, y) ||
                    a.get_land_owner(x, y) != b.get_land_owner(x, y) ||
                    a.get_improvements(x, y) != b.get_improvements(x, y) ||
                    a.get_resource(x, y) != b.get_resource(x, y) ||
                    a.has_river(x, y) != b.has_river(x, y))
                    d << "tile " << x << "," << y << " differs";
    return d.str();
}

} // namespace tess_test
