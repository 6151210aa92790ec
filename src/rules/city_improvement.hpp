// A city building of improvs.txt.
#pragma once

#include <map>
#include <string>

// Plain record of one building, kept in a map ordered by number; building it from id and name
// leaves cost, bonuses and flags at zero or false until set.
struct city_improvement {
    unsigned int improv_id = 0;
    std::string improv_name;
    int cost = 0;
    bool barracks = false;
    bool granary = false;
    bool palace = false;
    int tax_bonus = 0;
    int science_bonus = 0;
    int defense_bonus = 0;
    int culture = 0;
    int reserved = 0;
    int needed_advance = 0;

    city_improvement() = default;
    city_improvement(unsigned int id, const std::string& name) : improv_id(id), improv_name(name) {}
};

using city_improvement_map = std::map<unsigned int, city_improvement>;
