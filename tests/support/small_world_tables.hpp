// The small world of the editing tests, built in code: six terrains (ocean,
// sea, grassland, hills, mountains, desert), three resources and two unit
// types, as the editor's and the editing layer's tests share them.
#pragma once

#include "test_ruleset.hpp"

namespace edit_test {

enum terrain_index { ocean = 0, sea = 1, grass = 2, hills = 3, mountains = 4, desert = 5 };
enum resource_index { fish = 1, wheat = 2, gold = 3 };
enum unit_index { warriors = 0, ship = 1 };

inline resource_configuration terrain_table() {
    test_ruleset::terrain_options as_built;
    as_built.rule_file_defaults = false;
    return test_ruleset::terrain_table({{"Ocean", 0, 0, 0, class_ocean, 0, 0, "0001"},
                                        {"Sea", 0, 0, 0, class_sea, 0, 0, "0001"},
                                        {"Grassland", 0, 0, 0, class_land, 0, 0, "1001"},
                                        {"Hills", 0, 0, 0, class_hills, 0, 0, "1001"},
                                        {"Mountains", 0, 0, 0, class_mountains, 0, 0, "0001"},
                                        {"Desert", 0, 0, 0, class_land, 0, 0, "1001"}},
                                       as_built);
}

inline resource_map resource_table() {
    return test_ruleset::resource_table({
        {"Fish", 0, 0, 0, 0, {sea + 1, 0}},
        {"Wheat", 0, 0, 0, 0, {grass + 1, 0, desert + 1, 0}},
        {"Gold", 0, 0, 0, 0, {hills + 1, 0}},
    });
}

inline unit_configuration_map unit_table() {
    unit_configuration_map u;
    test_ruleset::add_unit(u, warriors, "Warriors", 1, 1);
    test_ruleset::add_unit(u, ship, "Ship", 3).ocean_unit = true;
    return u;
}

} // namespace edit_test
