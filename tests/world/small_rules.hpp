// A small ruleset built in code for the world and engine tests: six terrains, two
// resources and four unit types.
#pragma once

#include "test_ruleset.hpp"

namespace small_rules {

// The enums here name the rows of the tables that the three functions build, so tests can write
// grass or warrior instead of a number. Terrain values must follow the row order in terrain(),
// while unit values are passed to add_unit along with each type.
enum terrain_index { ocean = 0, sea = 1, grass = 2, hills = 3, mountains = 4, plains = 5 };
enum resource_index { wheat = 1, gold = 2 };
enum unit_index { settler = 0, warrior = 1, trireme = 2, galleon = 3 };
constexpr unsigned int gold_advance = 5;

inline resource_configuration terrain() {
    return test_ruleset::terrain_table({
        {"Ocean", 1, 0, 2, class_ocean, 0, 0, "0000"},
        {"Sea", 1, 0, 2, class_sea, 0, 0, "0000"},
        {"Grassland", 2, 0, 0, class_land, 0, 0, "1101"},
        {"Hills", 1, 0, 0, class_hills, 0, 0, "1011"},
        {"Mountains", 0, 1, 0, class_mountains, 0, 0, "0011"},
        {"Plains", 1, 1, 0, class_land, 0, 0, "1101"},
    });
}

// A resource names its terrain as index plus one: wheat lists grass as 3 and gold lists hills as
// 4.
inline resource_map resources() {
    return test_ruleset::resource_table({
        {"Wheat", 2, 0, 0, 0, {grass + 1, 0}},
        {"Gold", 0, 0, 3, int(gold_advance), {hills + 1, 0}},
    });
}

// Units point into this map, so a caller must keep the returned copy alive as long as its units.
inline unit_configuration_map unit_types() {
    unit_configuration_map m;
    unit_configuration& s = test_ruleset::add_unit(m, settler, "Settlers", 1);
    s.settler = true;
    s.worker = true;
    test_ruleset::add_unit(m, warrior, "Warriors", 1, 2);
    unit_configuration& t = test_ruleset::add_unit(m, trireme, "Trireme", 3, 1);
    t.sea_unit = true;
    t.carry_units = 2;
    unit_configuration& g = test_ruleset::add_unit(m, galleon, "Galleon", 4, 1);
    g.ocean_unit = true;
    g.carry_units = 1;
    return m;
}

} // namespace small_rules
