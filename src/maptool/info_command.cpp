// `info MAP`: size, wrapping, land, terrain and resource histograms, rivers, start positions.
#include "maptool/commands.hpp"
#include "maptool/map_summary.hpp"
#include "maptool/tool_map.hpp"
#include "maptool/tool_output.hpp"
#include "maptool/tool_ruleset.hpp"

#include "persist/map_files.hpp"
#include "rules/sentence_forms.hpp"
#include "world/map.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

namespace {

// The terrains of the map's table that have a name or tiles, and likewise the resources.
template <class Each> void each_terrain(const map& m, const map_summary& s, Each each) {
    // Names come from the map's own table, not the ruleset. An unnamed terrain 5 with 12 tiles is
    // shown as "terrain 5", and with no tiles it is skipped; a named one is shown even at 0.
    for (int t = 0; t < max_terrain_types; ++t)
        if (!m.resconf.resource_name[t].empty() || s.terrain_tiles[t] != 0)
            each(t,
                 m.resconf.resource_name[t].empty() ? "terrain " + std::to_string(t)
                                                    : m.resconf.resource_name[t],
                 s.terrain_tiles[t]);
}

template <class Each> void each_resource(const map& m, const map_summary& s, Each each) {
    // A copy, so that the zero entries added below leave the summary as it was.
    std::map<int, long long> all = s.resource_tiles;
    for (const auto& r : m.rmap)
        all.insert({r.first, 0});
    // insert does not replace an existing key, so real counts survive: counts {3: 7} and a table
    // with 3 and 5 give 3 with 7 and 5 with 0.
    for (const auto& r : all) {
        // A resource lying on the map but absent from its table has no name to show, so it gets
        // its number, such as "resource 9".
        const auto found = m.rmap.find(r.first);
        each(r.first,
             found != m.rmap.end() ? found->second.resource_name
                                   : "resource " + std::to_string(r.first),
             r.second);
    }
}

void print_text(const std::string& file, const map& m, const map_summary& s,
                const ruleset_tables& rules) {
    std::printf("file: %s\n", file.c_str());
    std::printf("size: %d x %d (%s)\n", s.width, s.height,
                count_of(s.tiles, "tile", "tiles").c_str());
    std::printf("wrapping: %s\n", wrapping_name(s.wrap_x, s.wrap_y));
    // land_share is a fraction: 0.305 prints as 30.5%. The JSON carries the fraction itself.
    std::printf("land: %s (%.1f%%)\n", count_of(s.land_tiles, "tile", "tiles").c_str(),
                100.0 * s.land_share());
    std::printf("rivers: %s\n", count_of(s.river_tiles, "tile", "tiles").c_str());
    std::printf("terrain:\n");
    // Names are padded to 20 characters to line up the counts; a longer name is not cut but pushes
    // its count to the right.
    each_terrain(m, s, [](int, const std::string& name, long long n) {
        std::printf("  %-20s %lld\n", name.c_str(), n);
    });
    std::printf("resources:\n");
    each_resource(m, s, [](int, const std::string& name, long long n) {
        std::printf("  %-20s %lld\n", name.c_str(), n);
    });
    std::printf("start positions:\n");
    if (s.starts.empty())
        std::printf("  none\n");
    // The map stores civilization numbers; their names come from the ruleset, which is why
    // run_info loads one.
    for (const auto& start : s.starts)
        std::printf("  %-20s %d,%d\n", civ_name(rules, start.first).c_str(), start.second.x,
                    start.second.y);
}

void print_json(const std::string& file, const map& m, const map_summary& s,
                const ruleset_tables& rules) {
    nlohmann::ordered_json j = {{"file", file},
                                {"width", s.width},
                                {"height", s.height},
                                {"wrap_x", s.wrap_x},
                                {"wrap_y", s.wrap_y},
                                {"tiles", s.tiles},
                                {"land_tiles", s.land_tiles},
                                {"land_share", s.land_share()},
                                {"river_tiles", s.river_tiles}};
    // Set to an array before filling, so an empty list prints as [] and the key is present in any
    // case.
    j["terrain"] = nlohmann::ordered_json::array();
    // Uses the same walk as the text form, so both list the same terrains in the same order; here
    // the id is kept too.
    each_terrain(m, s, [&](int t, const std::string& name, long long n) {
        j["terrain"].push_back({{"id", t}, {"name", name}, {"tiles", n}});
    });
    j["resources"] = nlohmann::ordered_json::array();
    each_resource(m, s, [&](int r, const std::string& name, long long n) {
        j["resources"].push_back({{"id", r}, {"name", name}, {"tiles", n}});
    });
    // Without start positions this stays [], where the text form says none.
    j["start_positions"] = nlohmann::ordered_json::array();
    for (const auto& start : s.starts)
        j["start_positions"].push_back({{"civ", start.first},
                                        {"name", civ_name(rules, start.first)},
                                        {"x", start.second.x},
                                        {"y", start.second.y}});
    std::cout << j.dump(2) << std::endl;
}

} // namespace

int run_info(const tool_options& options) {
    // Must precede the indexing of files and paths below.
    if (options.files.size() != 1)
        return tool_failure("info needs one map file");
    const std::string& file = options.files[0];
    ruleset_tables rules;
    map m;
    // The ruleset is read first, and the map is not opened if that fails.
    if (!load_tool_ruleset(options.ruleset, rules) || !load_tool_map(options.paths[0], m))
        return status_failed;
    // Counted once and handed to whichever printer runs, so text and JSON rest on the same
    // numbers.
    const map_summary s = summarize_map(m);
    if (options.json)
        print_json(file, m, s, rules);
    else
        print_text(file, m, s, rules);
    return status_ok;
}
