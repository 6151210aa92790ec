// Small rulesets for the tests, built in code from lines written the way the rule files
// hold them: terrain, resources and unit types, each test giving only what it needs.
#pragma once

#include "rules/resource.hpp"
#include "rules/resource_configuration.hpp"
#include "rules/unit_configuration.hpp"

#include <initializer_list>
#include <string>
#include <vector>

namespace test_ruleset {

// One line of terrain.txt: name, food, production, commerce, class, temperature,
// humidity, and the flags city, irrigation, mine and road as the file writes them
// ("1011": city, mine and road).
struct terrain_line {
    std::string name;
    int food, prod, comm;
    int cls;
    int temperature, humidity;
    std::string flags;
};

// The rest of the table: the class of the slots without a line (sea, as in a table read
// from a short file), and whether the city bonuses and turns of work are those every
// table read from terrain.txt has (else those of a table built for loading).
struct terrain_options {
    int unused_class = class_sea;
    bool rule_file_defaults = true;
};

inline resource_configuration terrain_table(std::initializer_list<terrain_line> lines,
                                            terrain_options options = terrain_options()) {
    resource_configuration rc;
    for (int t = 0; t < max_terrain_types; ++t)
        rc.terrain_type[t] = options.unused_class;
    int t = 0;
    for (const terrain_line& l : lines) {
        auto flag = [&l](std::size_t k) { return k < l.flags.size() && l.flags[k] != '0'; };
        rc.resource_name[t] = l.name;
        rc.food[t] = l.food;
        rc.prod[t] = l.prod;
        rc.comm[t] = l.comm;
        rc.terrain_type[t] = l.cls;
        rc.temperature[t] = l.temperature;
        rc.humidity[t] = l.humidity;
        rc.allow_city[t] = flag(0);
        rc.allow_irrigation[t] = flag(1);
        rc.allow_mine[t] = flag(2);
        rc.allow_road[t] = flag(3);
        ++t;
    }
    if (options.rule_file_defaults)
        rc.set_rule_file_defaults();
    return rc;
}

// One line of resources.txt: name, food, production, commerce, needed advance, and the
// four slots of allowed terrain (terrain index + 1, 0 for none) and rarity, in file order.
struct resource_line {
    std::string name;
    int food, prod, comm;
    int needed_advance;
    std::vector<int> slots; // allowed terrain, rarity, allowed terrain, rarity, ...
};

// Ids from 1 in line order, as resources.txt numbers them.
inline resource_map resource_table(std::initializer_list<resource_line> lines) {
    resource_map rm;
    int id = 1;
    for (const resource_line& l : lines) {
        resource& r = rm[id++];
        r.resource_name = l.name;
        r.food = l.food;
        r.prod = l.prod;
        r.comm = l.comm;
        r.needed_advance = l.needed_advance;
        for (std::size_t k = 0; k < 4 && 2 * k < l.slots.size(); ++k) {
            r.allowed_terrain[k] = l.slots[2 * k];
            r.rarity[k] = 2 * k + 1 < l.slots.size() ? l.slots[2 * k + 1] : 0;
        }
    }
    return rm;
}

// A unit type under the given id with the columns most tests set; the other numbers 0,
// the flags false and the bonuses none, as the file's "0" columns give.
inline unit_configuration& add_unit(unit_configuration_map& units, int id, const std::string& name,
                                    int moves, int strength = 0, int cost = 0, int unit_class = 0) {
    unit_configuration& u = units[id];
    u.unit_name = name;
    u.max_moves = moves;
    u.max_strength = strength;
    u.production_cost = cost;
    u.unit_class = unit_class;
    for (unit_bonus& b : u.bonuses)
        b.bonus_type = bonus_none;
    return u;
}

} // namespace test_ruleset
