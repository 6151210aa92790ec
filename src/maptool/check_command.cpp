// `check MAP`: the map checker's problems one per line, the balance of the starts and a
// summary; exit 1 with errors (and with warnings under --strict).
#include "maptool/commands.hpp"
#include "maptool/tool_map.hpp"
#include "maptool/tool_output.hpp"
#include "maptool/tool_ruleset.hpp"

#include "engine/game_container.hpp"
#include "engine/map_check.hpp"
#include "persist/map_files.hpp"
#include "world/map.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

namespace {

// Checks one map against a ruleset and prints the report as text or JSON. run_check loads the
// ruleset and the map, passes them to check_map and hands the one report to print_text or
// print_json. The exit status is computed from the report's counts, so it does not depend on the
// format chosen.
nlohmann::ordered_json yields_json(const city_yield& y) {
    return {{"food", y.food}, {"prod", y.prod}, {"comm", y.comm}, {"total", y.total()}};
}

void print_text(const map_check_report& report, const ruleset_tables& rules) {
    for (const map_problem& p : report.problems)
        std::printf("%d,%d: %s: %s\n", p.tile.x, p.tile.y, severity_name(p.severity),
                    p.sentence.c_str());
    // Without balance entries the heading is left out too.
    if (!report.balance.empty()) {
        std::printf("balance (food/production/commerce at founding and at size %d, land within "
                    "%d tiles):\n",
                    balance_grown_size, balance_land_radius);
        // The tile format lines the commas up: x is padded on the left and y on the right, so 12,7
        // comes out with two spaces before it and three after.
        for (const start_balance& b : report.balance)
            std::printf("  %-20s %4d,%-4d %2d/%d/%d  %2d/%d/%d  land %d\n",
                        civ_name(rules, b.civ).c_str(), b.tile.x, b.tile.y, b.founding.food,
                        b.founding.prod, b.founding.comm, b.grown.food, b.grown.prod, b.grown.comm,
                        b.land_nearby);
    }
    std::printf("%s\n", report.summary().c_str());
}

void print_json(const std::string& file, const map_check_report& report,
                const ruleset_tables& rules) {
    nlohmann::ordered_json j = {{"file", file},
                                {"errors", report.errors()},
                                {"warnings", report.warnings()},
                                {"summary", report.summary()}};
    // Set up before the loop, so a map without problems gives an empty array and not a missing
    // key.
    j["problems"] = nlohmann::ordered_json::array();
    for (const map_problem& p : report.problems)
        j["problems"].push_back({{"severity", severity_name(p.severity)},
                                 {"x", p.tile.x},
                                 {"y", p.tile.y},
                                 {"sentence", p.sentence}});
    j["balance"] = nlohmann::ordered_json::array();
    for (const start_balance& b : report.balance)
        j["balance"].push_back({{"civ", b.civ},
                                {"name", civ_name(rules, b.civ)},
                                {"x", b.tile.x},
                                {"y", b.tile.y},
                                {"founding", yields_json(b.founding)},
                                {"grown", yields_json(b.grown)},
                                {"land_nearby", b.land_nearby}});
    std::cout << j.dump(2) << std::endl;
}

} // namespace

int run_check(const tool_options& options) {
    // The count is tested on files, while the map is opened from paths[0], so the two lists must
    // run in parallel.
    if (options.files.size() != 1)
        return tool_failure("check needs one map file");
    ruleset_tables rules;
    map m;
    // The ruleset goes first, and when it fails the map is not loaded at all; check_map needs
    // both.
    if (!load_tool_ruleset(options.ruleset, rules) || !load_tool_map(options.paths[0], m))
        return status_failed;
    const map_check_report report = check_map(m, rules.civs, standard_food_per_citizen);
    if (options.json)
        print_json(options.files[0], report, rules);
    else
        print_text(report, rules);
    // Two warnings and no error give status_ok, or status_found under strict; one error gives
    // status_found either way.
    const bool found = report.errors() > 0 || (options.strict && report.warnings() > 0);
    return found ? status_found : status_ok;
}
