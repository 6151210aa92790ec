// A government of governments.txt; id 2 is anarchy.
#pragma once

#include <map>
#include <string>

// Holds one government's numbers and the id of anarchy.
constexpr unsigned int anarchy_government_id = 2;

struct government {
    unsigned int gov_id = 0;
    std::string gov_name;
    int reserved = 0;
    int max_tile_yield = 0; // 0 = no cap
    int free_units_per_city = 0;
    int free_units = 0;
    int unit_upkeep = 0;

    government() = default;
    // Upkeep starts at 1 here, but at 0 in a default-built record, as load_construct_data makes
    // before loading.
    government(unsigned int id, const std::string& name)
        : gov_id(id), gov_name(name), unit_upkeep(1) {}
};

using government_map = std::map<unsigned int, government>;
