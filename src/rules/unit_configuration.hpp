// A unit type of units.txt and its combat bonuses.
#pragma once

#include <map>
#include <string>

enum unit_bonus_type {
    bonus_against_class = 0,
    bonus_against_city = 1,
    bonus_none = 2,
};

struct unit_bonus {
    int bonus_type = 0;
    int unit_class = 0;   // class bits, used with bonus_against_class only
    int bonus_amount = 0; // percent
};

struct unit_configuration {
    std::string unit_name;
    int max_moves = 0;
    bool settler = false;
    bool worker = false;
    int production_cost = 0;
    int population_cost = 0;
    int max_strength = 0;
    int needed_advance = 0;
    bool sea_unit = false;
    bool ocean_unit = false;
    int carry_units = 0;
    int unit_class = 0;
    unit_bonus bonuses[4];
    int needed_resources[4] = {};
};

using unit_configuration_map = std::map<int, unit_configuration>;
