// Readers of terrain.txt, resources.txt, units.txt, discoveries.txt,
// improvs.txt and governments.txt: each line of tokens becomes one record.
#include "rules/rule_readers.hpp"

#include "rules/rule_file.hpp"
#include "rules/rule_limits.hpp"

#include <cstdio>

namespace {

// The columns whose numbers the engine adds up or multiplies (see rule_limits.hpp).
const std::vector<column_limit> yield_columns = {
    {2, max_rule_yield}, {3, max_rule_yield}, {4, max_rule_yield}};
const std::vector<column_limit> unit_columns = {{3, max_rule_strength}, {4, max_rule_cost}};
const std::vector<column_limit> cost_column = {{2, max_rule_cost}};

// Column c (counted from 1, as the file comments count) read as a number.
int number_at(const token_line& line, std::size_t c) {
    return string_to_int(line[c - 1]);
}

} // namespace

resource_configuration read_terrain_file(const std::string& path) {
    resource_configuration terrain;
    terrain.set_rule_file_defaults();

    const std::vector<token_line> lines = parse_file(path, 8, false, yield_columns);
    if (lines.size() > static_cast<std::size_t>(max_terrain_types))
        std::fprintf(stderr, "Warning: more than %d parsed terrains will be ignored in %s.\n",
                     max_terrain_types, path.c_str());
    for (std::size_t t = 0; t < lines.size() && t < static_cast<std::size_t>(max_terrain_types);
         ++t) {
        const token_line& line = lines[t];
        terrain.resource_name[t] = line[0];
        terrain.food[t] = number_at(line, 2);
        terrain.prod[t] = number_at(line, 3);
        terrain.comm[t] = number_at(line, 4);
        terrain.terrain_type[t] = number_at(line, 5);
        terrain.temperature[t] = number_at(line, 6);
        terrain.humidity[t] = number_at(line, 7);
        const std::string& flags = line[7];
        terrain.allow_city[t] = flag_at(flags, 0);
        terrain.allow_irrigation[t] = flag_at(flags, 1);
        terrain.allow_mine[t] = flag_at(flags, 2);
        terrain.allow_road[t] = flag_at(flags, 3);
    }
    return terrain;
}

resource_map read_resource_file(const std::string& path) {
    resource_map resources;
    int id = 1;
    for (const token_line& line : parse_file(path, 14, false, yield_columns)) {
        resource r;
        r.resource_name = line[0];
        r.food = number_at(line, 2);
        r.prod = number_at(line, 3);
        r.comm = number_at(line, 4);
        r.reserved = number_at(line, 5);
        r.needed_advance = number_at(line, 6);
        for (std::size_t k = 0; k < 4; ++k) {
            r.allowed_terrain[k] = number_at(line, 7 + 2 * k);
            r.rarity[k] = number_at(line, 8 + 2 * k);
        }
        resources[id++] = r;
    }
    return resources;
}

unit_configuration_map read_unit_file(const std::string& path) {
    unit_configuration_map units;
    int id = 0;
    for (const token_line& line : parse_file(path, 17, false, unit_columns)) {
        unit_configuration u;
        u.unit_name = line[0];
        u.max_moves = number_at(line, 2);
        u.max_strength = number_at(line, 3);
        u.production_cost = number_at(line, 4);
        u.population_cost = number_at(line, 5);
        u.needed_advance = number_at(line, 6);
        for (std::size_t k = 0; k < 4; ++k) {
            u.needed_resources[k] = number_at(line, 7 + k);
            u.bonuses[k] = parse_bonus(line[12 + k]);
        }
        u.carry_units = number_at(line, 11);
        u.unit_class = number_at(line, 12);
        const std::string& flags = line[16];
        u.settler = flag_at(flags, 0);
        u.worker = flag_at(flags, 1);
        u.sea_unit = flag_at(flags, 2);
        u.ocean_unit = flag_at(flags, 3);
        units[id++] = u;
    }
    return units;
}

advance_map read_discovery_file(const std::string& path) {
    advance_map advances;
    unsigned int id = 1;
    for (const token_line& line : parse_file(path, 6, false, cost_column)) {
        advance a(id, line[0]);
        a.cost = number_at(line, 2);
        for (std::size_t k = 0; k < 4; ++k)
            a.needed_advances[k] = static_cast<unsigned int>(number_at(line, 3 + k));
        advances[id++] = a;
    }
    return advances;
}

city_improvement_map read_improvement_file(const std::string& path) {
    city_improvement_map improvements;
    unsigned int id = 1;
    for (const token_line& line : parse_file(path, 9, false, cost_column)) {
        city_improvement c(id, line[0]);
        c.cost = number_at(line, 2);
        c.needed_advance = number_at(line, 3);
        c.tax_bonus = number_at(line, 4);
        c.science_bonus = number_at(line, 5);
        c.defense_bonus = number_at(line, 6);
        c.culture = number_at(line, 7);
        c.reserved = number_at(line, 8);
        const std::string& flags = line[8];
        c.barracks = flag_at(flags, 0);
        c.granary = flag_at(flags, 1);
        c.palace = flag_at(flags, 2);
        improvements[id++] = c;
    }
    return improvements;
}

government_map read_government_file(const std::string& path) {
    government_map governments;
    unsigned int id = 1;
    for (const token_line& line : parse_file(path, 6, false)) {
        government g(id, line[0]);
        g.reserved = number_at(line, 2);
        g.max_tile_yield = number_at(line, 3);
        g.free_units = number_at(line, 4);
        g.free_units_per_city = number_at(line, 5);
        g.unit_upkeep = number_at(line, 6);
        governments[id++] = g;
    }
    return governments;
}
