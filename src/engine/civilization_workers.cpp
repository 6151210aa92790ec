// City yields and the placing of citizens on the best free tiles around a city.
#include "engine/civilization.hpp"

#include "world/city.hpp"
#include "world/map.hpp"

#include <algorithm>

// The outputs are cleared first, so without a map or worked tiles they are zero. With no
// government, a cap of 0 is passed on.
void civilization::city_yields(const city& c, int& food, int& prod, int& comm) const {
    food = prod = comm = 0;
    if (!game_map)
        return;
    int max = gov ? gov->max_tile_yield : 0;
    for (const coord& offset : c.worked_tiles) {
        int f, p, t;
        game_map->get_resources_on_spot(c.xpos + offset.x, c.ypos + offset.y, &f, &p, &t,
                                        &researched_advances, max);
        food += f;
        prod += p;
        comm += t;
    }
}

// Looks for food first: while the best tile so far gives less than need, any tile with at least as
// much food replaces it. Once need is met, only tiles that also meet it compete, by production,
// and at equal production by more trade or more food.
coord civilization::next_good_tile(const city& c) const {
    coord best(0, 0);
    if (!game_map)
        return best;
    int food, prod, comm;
    city_yields(c, food, prod, comm);
    // This is the food one more citizen should bring, at two per citizen: size 3 with 5 food gives
    // 6 - 5 + 2 = 3. A tile with 2 food is then taken only until one with 3 turns up.
    const int need = 2 * c.city_size - food + 2;
    const int max = gov ? gov->max_tile_yield : 0;
    int best_food = -1, best_prod = -1, best_comm = -1;
    for (int i = -2; i <= 2; i++) {
        for (int j = -2; j <= 2; j++) {
            if (!in_city_work_area(i, j))
                continue;
            const coord offset(i, j);
            // Worked tiles are stored as offsets from the city, so the offset is compared and not
            // the map position.
            if (std::find(c.worked_tiles.begin(), c.worked_tiles.end(), offset) !=
                c.worked_tiles.end())
                continue;
            const int x = c.xpos + i;
            const int y = c.ypos + j;
            if (game_map->get_terrain(x, y) == -1 || game_map->get_land_owner(x, y) != c.civ_id)
                continue;
            // Claims are keyed by folded positions, so the coordinates must be wrapped, or a
            // claimed tile across the map edge would look free.
            if (tile_claims.count(coord(game_map->wrap_x(x), game_map->wrap_y(y))))
                continue;
            int f, s, t;
            game_map->get_resources_on_spot(x, y, &f, &s, &t, &researched_advances, max);
            bool better = false;
            if (f >= best_food && best_food < need)
                better = true;
            else if (f >= need)
                better = s > best_prod || (s == best_prod && (t > best_comm || f > best_food));
            if (better) {
                best = offset;
                best_food = f;
                best_prod = s;
                best_comm = t;
            }
        }
    }
    return best;
}

// Everyone is freed first so that the tiles worked until now can be chosen again. The search runs
// anew for each citizen, because every placement changes both the food still needed and the tiles
// left; it stops when add_worker refuses.
void civilization::assign_workers(city& c) {
    c.free_all_workers();
    while (c.add_worker(next_good_tile(c))) {
    }
}
