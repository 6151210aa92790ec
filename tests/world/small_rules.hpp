// A small ruleset built in code for the world and engine tests: six terrains, two
// resources and four unit types.
#pragma once

#include "rules/resource.hpp"
#include "rules/resource_configuration.hpp"
#include "rules/unit_configuration.hpp"

namespace small_rules {

enum terrain_index { ocean = 0, sea = 1, grass = 2, hills = 3, mountains = 4, plains = 5 };
enum resource_index { wheat = 1, gold = 2 };
enum unit_index { settler = 0, warrior = 1, trireme = 2, galleon = 3 };
constexpr unsigned int gold_advance = 5;

inline resource_configuration terrain() {
    resource_configuration rc;
    struct row {
        const char* name;
        int cls, food, prod, comm;
        bool city, irrigation, mine, road;
    };
    const row rows[] = {
        {"Ocean", class_ocean, 1, 0, 2, false, false, false, false},
        {"Sea", class_sea, 1, 0, 2, false, false, false, false},
        {"Grassland", class_land, 2, 0, 0, true, true, false, true},
        {"Hills", class_hills, 1, 0, 0, true, false, true, true},
        {"Mountains", class_mountains, 0, 1, 0, false, false, true, true},
        {"Plains", class_land, 1, 1, 0, true, true, false, true},
    };
    int t = 0;
    for (const row& r : rows) {
        rc.resource_name[t] = r.name;
        rc.terrain_type[t] = r.cls;
        rc.food[t] = r.food;
        rc.prod[t] = r.prod;
        rc.comm[t] = r.comm;
        rc.allow_city[t] = r.city;
        rc.allow_irrigation[t] = r.irrigation;
        rc.allow_mine[t] = r.mine;
        rc.allow_road[t] = r.road;
        t++;
    }
    rc.set_rule_file_defaults();
    return rc;
}

inline resource_map resources() {
    resource_map rm;
    resource& w = rm[wheat];
    w.resource_name = "Wheat";
    w.food = 2;
    w.allowed_terrain[0] = grass + 1;
    resource& g = rm[gold];
    g.resource_name = "Gold";
    g.comm = 3;
    g.needed_advance = int(gold_advance);
    g.allowed_terrain[0] = hills + 1;
    return rm;
}

inline unit_configuration_map unit_types() {
    unit_configuration_map m;
    unit_configuration& s = m[settler];
    s.unit_name = "Settlers";
    s.max_moves = 1;
    s.settler = true;
    s.worker = true;
    unit_configuration& w = m[warrior];
    w.unit_name = "Warriors";
    w.max_moves = 1;
    w.max_strength = 2;
    unit_configuration& t = m[trireme];
    t.unit_name = "Trireme";
    t.max_moves = 3;
    t.max_strength = 1;
    t.sea_unit = true;
    t.carry_units = 2;
    unit_configuration& g = m[galleon];
    g.unit_name = "Galleon";
    g.max_moves = 4;
    g.max_strength = 1;
    g.ocean_unit = true;
    g.carry_units = 1;
    return m;
}

} // namespace small_rules
