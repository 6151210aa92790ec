// The busy editor sessions the frame and loop benchmarks draw: terrain,
// rivers, roads, irrigation and resources over the whole map, labelled cities
// (which claim land and so draw borders), units and start positions.
// Header-only: every .cpp file of bench/ is a benchmark program of its own.
#pragma once

#include "app/startup.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "world/city.hpp"
#include "world/map.hpp"

#include <cstdlib>

namespace bench {

inline int terrain_count(const map& m) {
    int n = 0;
    while (n < max_terrain_types && !m.resconf.resource_name[n].empty())
        ++n;
    return n;
}

// Terrain bands (or, unless banded, the terrain the map has), rivers, roads
// and irrigation, resources where allowed, over the whole map.
inline void paint_busy_ground(map& m, bool banded = true) {
    const int terrains = terrain_count(m);
    std::srand(7);
    for (int x = 0; x < m.size_x(); ++x)
        for (int y = 0; y < m.size_y(); ++y) {
            const int t =
                banded ? (x / 3 + y / 4 + std::rand() % 2) % terrains : m.get_terrain(x, y);
            m.set_terrain(x, y, t);
            if (!m.resconf.is_water(t) && std::rand() % 4 == 0)
                m.set_river(x, y, true);
            if (!m.resconf.is_water(t) && std::rand() % 3 == 0)
                m.improv_map.set(x, y, improv_road | (std::rand() % 2 ? improv_irrigation : 0));
            for (const auto& r : m.rmap)
                if (r.second.allowed_on(t) && std::rand() % 5 == 0) {
                    m.set_resource(x, y, r.first);
                    break;
                }
        }
}

// Cities every step_x columns and step_y rows over cols x rows from the
// top-left corner (they claim land and so draw borders), up to `limit`, each
// with a unit of another civilization beside it when `units` is set.
inline void found_cities(editor_session& s, int cols, int rows, int step_x, int step_y, int limit,
                         bool units) {
    map& m = *s.world;
    const auto& civs = s.game->civs;
    const int land = m.resconf.first_of_class(class_land);
    const int types = int(s.game->unit_confs.size());
    int cities = 0;
    for (int y = 2; y < rows && cities < limit; y += step_y)
        for (int x = 2; x < cols && cities < limit; x += step_x) {
            m.set_terrain(x, y, land);
            civilization* c = civs[std::size_t(cities) % civs.size()];
            city* built = c->found_city(x, y);
            built->city_size = 1 + cities % 7;
            if (!s.game->unit_confs.empty())
                built->production.set_unit_production(s.game->unit_confs.begin()->first);
            if (units) {
                const int type = cities % types;
                civilization* owner = civs[std::size_t(cities + 1) % civs.size()];
                owner->add_unit(type, x + step_x / 2, y + step_y / 2,
                                s.game->get_unit_configuration(type), 3);
            }
            ++cities;
        }
}

// The 80 x 60 map: 20 cities and 60 units in the first view, a start
// position per civilization.
inline void populate(editor_session& s, bool banded = true) {
    map& m = *s.world;
    paint_busy_ground(m, banded);
    const auto& civs = s.game->civs;
    for (std::size_t i = 0; i < civs.size(); ++i)
        m.set_civ_start_position(coord(2 + int(i) * 3, 22), int(i));
    found_cities(s, 26, 20, 6, 4, 20, false);
    int units = 0;
    const int types = int(s.game->unit_confs.size());
    for (int y = 1; y < 23 && units < 60; y += 2)
        for (int x = 1; x < 27 && units < 60; x += 2) {
            if (m.city_on_spot(x, y))
                continue;
            const int type = units % types;
            civilization* c = civs[std::size_t(units) % civs.size()];
            c->add_unit(type, x, y, s.game->get_unit_configuration(type), 3);
            ++units;
        }
}

// The session's map replaced by a generated one of w by h tiles (seeded),
// made busy like the 80 x 60 map: the same ground features on the generated
// terrain, 20 cities and 60 units in the first view. The civilizations' fog
// follows the new size.
inline void generate_busy(editor_session& s, int w, int h) {
    map& m = *s.world;
    m.resize(w, h);
    std::srand(1);
    m.generate_terrain();
    for (civilization* c : s.game->civs)
        if (c)
            c->set_map(&m);
    populate(s, false);
}

} // namespace bench
