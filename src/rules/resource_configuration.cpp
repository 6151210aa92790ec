// Class and permission queries of the terrain table; indices outside the
// table answer false.
#include "rules/resource_configuration.hpp"

namespace {

bool valid_terrain(int t) {
    return t >= 0 && t < max_terrain_types;
}

} // namespace

bool resource_configuration::can_found_city(int t) const {
    return valid_terrain(t) && allow_city[t];
}

bool resource_configuration::can_irrigate(int t) const {
    return valid_terrain(t) && allow_irrigation[t];
}

bool resource_configuration::can_mine(int t) const {
    return valid_terrain(t) && allow_mine[t];
}

bool resource_configuration::can_build_road(int t) const {
    return valid_terrain(t) && allow_road[t];
}

bool resource_configuration::can_have_improvement(int t, int improv) const {
    if (!valid_terrain(t))
        return false;
    switch (improv) {
    case improv_none:
        return true;
    case improv_road:
        return allow_road[t];
    case improv_irrigation:
        return allow_irrigation[t];
    case improv_mine:
        return allow_mine[t];
    default:
        return false;
    }
}

void resource_configuration::set_rule_file_defaults() {
    city_food_bonus = 1;
    city_prod_bonus = 1;
    city_comm_bonus = 0;
    irrigation_needed_turns = 3;
    mine_needed_turns = 4;
    road_needed_turns = 2;
}

int resource_configuration::first_of_class(int k) const {
    if (k < 0 || k >= terrain_class_count)
        return 0;
    // A cached index outside the table (say from a damaged saved map) is
    // not trusted: the scan below replaces it.
    if (valid_terrain(class_cache[k]))
        return class_cache[k];
    for (int t = 0; t < max_terrain_types; ++t) {
        if (terrain_type[t] == k) {
            class_cache[k] = t;
            return t;
        }
    }
    return 0;
}
