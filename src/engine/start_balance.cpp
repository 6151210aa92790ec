// A city founded on a small copy of the tiles around a start, grown and measured.
#include "engine/start_balance.hpp"

#include "engine/civilization.hpp"
#include "rules/government.hpp"
#include "world/city.hpp"
#include "world/map.hpp"

#include <algorithm>
#include <vector>

namespace {

// The copy reaches as far as a city's work area.
constexpr int reach = 2;
constexpr int side = 2 * reach + 1;

// The tiles around (x, y) as the real map folds them, with their terrain, resource, river
// and improvements; positions outside the real map stay outside (terrain -1).
map copy_around(const map& m, int x, int y) {
    map local(side, side, m.resconf, m.rmap);
    local.set_x_wrap(false);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            const int sx = x + i - reach, sy = y + j - reach;
            local.set_terrain(i, j, m.get_terrain(sx, sy));
            local.set_resource(i, j, m.get_resource(sx, sy));
            local.set_river(i, j, m.has_river(sx, sy));
            local.improv_map.set(i, j, m.get_improvements(sx, sy));
        }
    return local;
}

city_yield yields_of(const civilization& civ, const city& c) {
    city_yield y;
    civ.city_yields(c, y.food, y.prod, y.comm);
    return y;
}

int land_around(const map& m, int x, int y) {
    int land = 0;
    for (int dy = -balance_land_radius; dy <= balance_land_radius; ++dy)
        for (int dx = -balance_land_radius; dx <= balance_land_radius; ++dx) {
            const int t = m.get_terrain(x + dx, y + dy);
            land += t >= 0 && t < max_terrain_types && !m.resconf.is_water(t);
        }
    return land;
}

// The citizens of c moved onto the tiles of most food in its work area (production, then
// commerce, breaking ties), each yield under the government's cap; the food they bring.
int food_first_food(const map& local, civilization& civ, city& c, const government* gov) {
    struct worked {
        int food, prod, comm;
        coord offset;
    };
    const int max = gov ? gov->max_tile_yield : 0;
    std::vector<worked> tiles;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = c.xpos + dx, y = c.ypos + dy;
            if (!in_city_work_area(dx, dy) || local.get_terrain(x, y) == -1 ||
                local.get_land_owner(x, y) != c.civ_id)
                continue;
            worked t{0, 0, 0, coord(dx, dy)};
            local.get_resources_on_spot(x, y, &t.food, &t.prod, &t.comm, &civ.researched_advances,
                                        max);
            tiles.push_back(t);
        }
    std::stable_sort(tiles.begin(), tiles.end(), [](const worked& a, const worked& b) {
        if (a.food != b.food)
            return a.food > b.food;
        return a.prod != b.prod ? a.prod > b.prod : a.comm > b.comm;
    });
    c.free_all_workers();
    for (const worked& t : tiles)
        if (!c.add_worker(t.offset))
            break;
    return yields_of(civ, c).food;
}

} // namespace

start_balance measure_start(const map& m, int civ_id, const coord& tile, const government* gov) {
    start_balance b;
    b.civ = civ_id;
    b.tile = tile;
    b.land_nearby = land_around(m, tile.x, tile.y);

    map local = copy_around(m, tile.x, tile.y);
    const std::vector<std::string> no_names;
    civilization civ("", 0, color(0, 0, 0), &local, no_names.begin(), no_names.end(), nullptr, gov,
                     false);
    city* c = civ.found_city(reach, reach);
    b.founding = yields_of(civ, *c);

    c->culture_level = 2;
    local.grab_land(c);
    while (c->city_size < balance_grown_size)
        c->increment_city_size();
    civ.assign_workers(*c);
    b.grown = yields_of(civ, *c);
    b.most_food = food_first_food(local, civ, *c, gov);
    return b;
}
