// Readers of terrain.txt, resources.txt, units.txt, discoveries.txt, improvs.txt and
// governments.txt: each line of tokens becomes one record, its columns counted from 1.
#include "rules/rule_readers.hpp"

#include "rules/rule_file.hpp"
#include "rules/rule_limits.hpp"

#include <cstdio>

namespace {

// The columns whose numbers the engine adds up or multiplies (see rule_limits.hpp).
const std::vector<column_limit> yield_columns = {
    {2, max_rule_yield}, {3, max_rule_yield}, {4, max_rule_yield}};
// Column numbers here must match those read_unit_file reads, strength from 3 and production cost
// from 4; moving a column in the file means changing both places, or the limit falls on the wrong
// number.
const std::vector<column_limit> unit_columns = {{3, max_rule_strength}, {4, max_rule_cost}};
const std::vector<column_limit> cost_column = {{2, max_rule_cost}};

// A record for every accepted line of a rule file, under the line's position counted from
// first_id (0 or 1, as the file's ids are).
template <class Records, class Make>
Records numbered_records(const std::string& path, unsigned tokens,
                         typename Records::key_type first_id, Make make,
                         const std::vector<column_limit>& limits = {}) {
    // The id advances once per accepted line, so a line that parse_file skips leaves no gap and
    // moves later records down. With first_id 1 and the second of three lines rejected, the third
    // line becomes record 2, and references to it by number must count that way.
    Records records;
    typename Records::key_type id = first_id;
    for (const token_line& line : parse_file(path, tokens, false, limits)) {
        records.emplace(id, make(id, line));
        ++id;
    }
    return records;
}

} // namespace

// Unlike the other readers, this one fills parallel arrays indexed by terrain number, so line t of
// the accepted lines goes to slot t of each array, counted from 0.
resource_configuration read_terrain_file(const std::string& path) {
    resource_configuration terrain;
    // Done before the loop so that slots beyond the last accepted line keep what this call sets,
    // while the lines read overwrite theirs.
    terrain.set_rule_file_defaults();

    const std::vector<token_line> lines = parse_file(path, 8, false, yield_columns);
    // The arrays hold max_terrain_types entries, so surplus lines are reported here and then left
    // out by the loop's second condition instead of being written past the end.
    if (lines.size() > static_cast<std::size_t>(max_terrain_types))
        std::fprintf(stderr, "Warning: more than %d parsed terrains will be ignored in %s.\n",
                     max_terrain_types, path.c_str());
    for (std::size_t t = 0; t < lines.size() && t < static_cast<std::size_t>(max_terrain_types);
         ++t) {
        const token_line& line = lines[t];
        terrain.resource_name[t] = text_at(line, 1);
        terrain.food[t] = number_at(line, 2);
        terrain.prod[t] = number_at(line, 3);
        terrain.comm[t] = number_at(line, 4);
        terrain.terrain_type[t] = number_at(line, 5);
        terrain.temperature[t] = number_at(line, 6);
        terrain.humidity[t] = number_at(line, 7);
        // Flags are taken by position, and a string that is too short gives false for the rest:
        // "11" allows a city and irrigation but neither a mine nor a road.
        const std::string& flags = text_at(line, 8);
        terrain.allow_city[t] = flag_at(flags, 0);
        terrain.allow_irrigation[t] = flag_at(flags, 1);
        terrain.allow_mine[t] = flag_at(flags, 2);
        terrain.allow_road[t] = flag_at(flags, 3);
    }
    return terrain;
}

// Ids start at 1. The 14 columns are six single values followed by four pairs of terrain and
// rarity.
resource_map read_resource_file(const std::string& path) {
    return numbered_records<resource_map>(
        path, 14, 1,
        [](int, const token_line& line) {
            resource r;
            r.resource_name = text_at(line, 1);
            r.food = number_at(line, 2);
            r.prod = number_at(line, 3);
            r.comm = number_at(line, 4);
            r.reserved = number_at(line, 5);
            r.needed_advance = number_at(line, 6);
            for (std::size_t k = 0; k < 4; ++k) {
                // Each pair takes two columns: k = 0 reads 7 and 8, k = 3 reads 13 and 14, the
                // last of the line.
                r.allowed_terrain[k] = number_at(line, 7 + 2 * k);
                r.rarity[k] = number_at(line, 8 + 2 * k);
            }
            return r;
        },
        yield_columns);
}

// Unit ids start at 0, unlike those of the other numbered files, so the first accepted line is
// unit 0.
unit_configuration_map read_unit_file(const std::string& path) {
    return numbered_records<unit_configuration_map>(
        path, 17, 0,
        [](int, const token_line& line) {
            unit_configuration u;
            u.unit_name = text_at(line, 1);
            u.max_moves = number_at(line, 2);
            u.max_strength = number_at(line, 3);
            u.production_cost = number_at(line, 4);
            u.population_cost = number_at(line, 5);
            u.needed_advance = number_at(line, 6);
            for (std::size_t k = 0; k < 4; ++k) {
                // Two groups of four columns are read in one loop: resources from 7 to 10 and
                // bonuses from 13 to 16. Columns 11 and 12 lie between them and are read after the
                // loop.
                u.needed_resources[k] = number_at(line, 7 + k);
                u.bonuses[k] = parse_bonus(text_at(line, 13 + k));
            }
            u.carry_units = number_at(line, 11);
            u.unit_class = number_at(line, 12);
            const std::string& flags = text_at(line, 17);
            u.settler = flag_at(flags, 0);
            u.worker = flag_at(flags, 1);
            u.sea_unit = flag_at(flags, 2);
            u.ocean_unit = flag_at(flags, 3);
            return u;
        },
        unit_columns);
}

// The id is passed to the record's constructor as well as used as the map key, so both come from
// the same count.
advance_map read_discovery_file(const std::string& path) {
    return numbered_records<advance_map>(
        path, 6, 1,
        [](unsigned int id, const token_line& line) {
            advance a(id, text_at(line, 1));
            a.cost = number_at(line, 2);
            for (std::size_t k = 0; k < 4; ++k)
                a.needed_advances[k] = static_cast<unsigned int>(number_at(line, 3 + k));
            return a;
        },
        cost_column);
}

// Only the cost is held to a limit; the bonuses and culture are stored as read.
city_improvement_map read_improvement_file(const std::string& path) {
    return numbered_records<city_improvement_map>(
        path, 9, 1,
        [](unsigned int id, const token_line& line) {
            city_improvement c(id, text_at(line, 1));
            c.cost = number_at(line, 2);
            c.needed_advance = number_at(line, 3);
            c.tax_bonus = number_at(line, 4);
            c.science_bonus = number_at(line, 5);
            c.defense_bonus = number_at(line, 6);
            c.culture = number_at(line, 7);
            c.reserved = number_at(line, 8);
            const std::string& flags = text_at(line, 9);
            // These two flags are what city::has_barracks and city::has_granary look for among a
            // city's built improvements.
            c.barracks = flag_at(flags, 0);
            c.granary = flag_at(flags, 1);
            c.palace = flag_at(flags, 2);
            return c;
        },
        cost_column);
}

// No column limits are passed, so every number is stored as string_to_int returns it.
government_map read_government_file(const std::string& path) {
    return numbered_records<government_map>(path, 6, 1,
                                            [](unsigned int id, const token_line& line) {
                                                government g(id, text_at(line, 1));
                                                g.reserved = number_at(line, 2);
                                                g.max_tile_yield = number_at(line, 3);
                                                g.free_units = number_at(line, 4);
                                                g.free_units_per_city = number_at(line, 5);
                                                g.unit_upkeep = number_at(line, 6);
                                                return g;
                                            });
}
