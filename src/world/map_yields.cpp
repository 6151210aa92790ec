// What the map allows units to enter and what its tiles yield.
#include "world/map.hpp"

#include "world/city.hpp"
#include "world/unit.hpp"

// The order of the tests decides. Terrain -1 stops everyone, then a city of the unit's own
// civilization admits any unit whatever its terrain, and only then does the unit's kind matter. A
// unit without a configuration counts as a land unit.
bool map::can_move_to(const unit* u, int x, int y) const {
    int t = get_terrain(x, y);
    if (t == -1)
        return false;
    const city* c = city_on_spot(x, y);
    if (c && c->civ_id == u->civ_id)
        return true;
    const unit_configuration* uc = u->uconf;
    if (!uc || (!uc->sea_unit && !uc->ocean_unit))
        return !resconf.is_water(t);
    // Tested before the sea rule, so a unit with both flags may enter all water; one with only
    // sea_unit is held to class_sea.
    if (uc->ocean_unit)
        return resconf.is_water(t);
    return t >= 0 && t < max_terrain_types && resconf.terrain_type[t] == class_sea;
}

// A move costs 1 with or without a road; the road is only reported through the flag, which is
// false whenever the move is refused with -1.
int map::get_move_cost(const unit* u, int from_x, int from_y, int to_x, int to_y,
                       bool* road) const {
    *road = false;
    if (get_terrain(to_x, to_y) == -1 || !can_move_to(u, to_x, to_y))
        return -1;
    *road = road_between(from_x, from_y, to_x, to_y);
    return 1;
}

void map::get_resources_on_spot(int x, int y, int* food, int* prod, int* comm,
                                const std::set<unsigned int>* advances, int max) const {
    *food = *prod = *comm = 0;
    int t = get_terrain(x, y);
    // Has to come before the additions below, because get_resources_by_terrain overwrites all
    // three values.
    if (t >= 0 && t < max_terrain_types)
        get_resources_by_terrain(t, city_on_spot(x, y) != nullptr, food, prod, comm);
    int bits = get_improvements(x, y);
    if (bits & improv_irrigation)
        (*food)++;
    if (bits & improv_mine)
        (*prod)++;
    if (bits & improv_road)
        (*comm)++;
    if (has_river(x, y))
        (*comm)++;
    // Without a set of advances the resource is left out altogether, even one that needs no
    // advance; an empty set still admits those.
    if (advances) {
        int r = get_resource(x, y);
        if (r != 0) {
            auto it = rmap.find(r);
            if (it != rmap.end()) {
                const resource& res = it->second;
                if (res.needed_advance == 0 ||
                    advances->count(static_cast<unsigned int>(res.needed_advance))) {
                    *food += res.food;
                    *prod += res.prod;
                    *comm += res.comm;
                }
            }
        }
    }
    // The cap comes last and holds for each yield by itself; 0 means no cap. With max 2, food 3
    // and prod 1 become 2 and 1.
    if (max != 0) {
        if (*food > max)
            *food = max;
        if (*prod > max)
            *prod = max;
        if (*comm > max)
            *comm = max;
    }
}

void map::get_total_city_resources(int x, int y, int* food, int* prod, int* comm,
                                   const std::set<unsigned int>* advances, int max) const {
    *food = *prod = *comm = 0;
    for (int dx = -2; dx <= 2; dx++) {
        for (int dy = -2; dy <= 2; dy++) {
            // Dropping the four corners of the 5 by 5 square leaves 21 tiles, the centre among
            // them. The cap applies to each tile, not to the sum, so max 2 allows up to 42 of a
            // yield.
            if ((dx == 2 || dx == -2) && (dy == 2 || dy == -2))
                continue;
            int f, p, c;
            get_resources_on_spot(x + dx, y + dy, &f, &p, &c, advances, max);
            *food += f;
            *prod += p;
            *comm += c;
        }
    }
}

void map::get_resources_by_terrain(int t, bool city, int* food, int* prod, int* comm) const {
    *food = *prod = *comm = 0;
    // A terrain outside the tables yields zeros, without the city bonus.
    if (t < 0 || t >= max_terrain_types)
        return;
    *food = resconf.food[t];
    *prod = resconf.prod[t];
    *comm = resconf.comm[t];
    if (city) {
        *food += resconf.city_food_bonus;
        *prod += resconf.city_prod_bonus;
        *comm += resconf.city_comm_bonus;
    }
}
