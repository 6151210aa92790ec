// `playtest MAP`: seeded games of the game's engine from every start, the balance report
// per civilization as text or JSON, optionally a chart of the score per round; exit 1
// under --strict when the map is flagged as imbalanced.
#include "maptool/commands.hpp"
#include "maptool/rgb_png.hpp"
#include "maptool/tool_map.hpp"
#include "maptool/tool_output.hpp"
#include "maptool/tool_ruleset.hpp"

#include "edit/score_chart.hpp"
#include "engine/playtest_run.hpp"
#include "graphics/chart_font.hpp"
#include "persist/map_files.hpp"
#include "persist/output_path.hpp"
#include "world/map.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

namespace {

// Plays the map through run_playtest and turns the one result into a text report or JSON, and on
// request a chart. The chart path is tested before anything is loaded, and ruleset and map are
// loaded before any game starts, so a bad name costs no playing time. The JSON helpers build one
// object each and print_json nests them; ordered_json keeps insertion order, so the order of
// statements is the order of the output. The chart is written before the report, so when it fails
// no report is printed.
nlohmann::ordered_json measure_json(const playtest_measure& m) {
    return {{"mean", m.mean}, {"spread", m.spread}};
}

nlohmann::ordered_json game_json(const playtest_game_result& g, const playtest_summary& s) {
    // Games count from 1 in the output: index 0 is shown as game 1.
    nlohmann::ordered_json j = {{"game", g.index + 1},
                                {"seed", g.seed},
                                {"rounds_played", g.rounds_played},
                                {"ended_early", g.ended_early},
                                {"cancelled", g.cancelled}};
    static const char* const victories[] = {"none", "score", "elimination", "domination"};
    // The type indexes the four names, 0 to 3; a value outside that range reads as "none".
    j["victory"] = g.victory_type >= 0 && g.victory_type <= 3 ? victories[g.victory_type] : "none";
    // winner is an index into the summary's civilizations. A negative or too large one gives null,
    // so the key is present either way.
    j["winner"] = g.winner >= 0 && std::size_t(g.winner) < s.civs.size()
                      ? nlohmann::ordered_json(s.civs[std::size_t(g.winner)].name)
                      : nlohmann::ordered_json(nullptr);
    return j;
}

nlohmann::ordered_json civ_json(const playtest_civ_summary& c) {
    nlohmann::ordered_json j = {
        {"civ", c.civ},       {"name", c.name}, {"colour", {c.col.r, c.col.g, c.col.b}},
        {"ranked", c.ranked}, {"rank", c.rank}, {"note", playtest_note_text(c.note)}};
    // Created as an array up front, so a civilization without reasons shows [] and not a missing
    // key.
    j["reasons"] = nlohmann::ordered_json::array();
    // reasons is a set of bits; this list fixes the order in which they appear.
    for (int bit : {playtest_no_room, playtest_poor_land, playtest_blocked})
        if (c.reasons & bit)
            j["reasons"].push_back(playtest_reason_text(bit));
    j["score"] = measure_json(c.score);
    j["cities"] = measure_json(c.cities);
    j["population"] = measure_json(c.population);
    j["food"] = measure_json(c.food);
    j["production"] = measure_json(c.prod);
    j["commerce"] = measure_json(c.comm);
    j["science"] = measure_json(c.science);
    j["land"] = measure_json(c.land);
    j["advances"] = measure_json(c.advances);
    j["food_per_city"] = c.food_per_city;
    j["settlers_without_site"] = c.settlers_without_site;
    j["score_per_round"] = c.score_per_round;
    return j;
}

void print_json(const std::string& file, const playtest_run_result& r) {
    const playtest_summary& s = r.summary;
    nlohmann::ordered_json j = {{"file", file}, {"games", s.games}, {"rounds", s.rounds}};
    j["played"] = nlohmann::ordered_json::array();
    for (const playtest_game_result& g : r.games)
        j["played"].push_back(game_json(g, s));
    j["civilizations"] = nlohmann::ordered_json::array();
    for (const playtest_civ_summary& c : s.civs)
        j["civilizations"].push_back(civ_json(c));
    j["imbalance"] = s.imbalance;
    j["imbalanced"] = s.imbalanced;
    std::cout << j.dump(2) << std::endl;
}

} // namespace

int run_playtest_command(const tool_options& options) {
    if (options.files.size() != 1)
        return tool_failure("playtest needs one map file");
    if (!options.chart.empty() && names_an_input(options.chart_path, options.paths))
        return tool_failure("playtest: the chart %s would replace the map", options.chart.c_str());
    // run_maptool tests only --output, so the chart needs its own test, made before the games are
    // played.
    const std::string chart_refusal =
        options.chart.empty() ? std::string() : persist::output_path_refusal(options.chart_path);
    if (!chart_refusal.empty())
        return tool_failure("playtest: cannot write %s: %s", options.chart.c_str(),
                            chart_refusal.c_str());
    ruleset_tables rules;
    map m;
    if (!load_tool_ruleset(options.ruleset, rules) || !load_tool_map(options.paths[0], m))
        return status_failed;
    // Holds pointers into rules, which must therefore outlive the run.
    playtest_ruleset ruleset{&rules.units, &rules.advances, &rules.improvements, &rules.governments,
                             &rules.civs};
    playtest_options run;
    run.games = options.games;
    run.rounds = options.rounds;
    run.seed = options.seed_given ? options.seed : 1;
    playtest_progress progress;
    playtest_run_result result;
    {
        // The block ends the progress line before any message or report is printed. on_round
        // refers to line but lives on in progress, so it must not be called after the block.
        progress_line line("playing " + std::to_string(run.games) + " games");
        progress.on_round = [&line](int done, int total) { line.update(done, total); };
        result = run_playtest(m, ruleset, run, &progress);
    }
    if (!result.error.empty())
        return tool_failure("playtest: %s", result.error.c_str());
    if (!options.chart.empty()) {
        // A font that fails to load costs only the names: the warning goes to stderr, the chart is
        // still drawn and the exit status does not change.
        const chart_font font;
        const chart_text text = font.text();
        if (!font.ok())
            std::fprintf(stderr, "tessaria-maptool: a chart without names: %s\n",
                         font.error().c_str());
        std::string reason;
        if (!write_rgb_png(options.chart_path, draw_score_chart(result.summary, &text), reason))
            return tool_failure("cannot write %s: %s", options.chart.c_str(), reason.c_str());
    }
    if (options.json)
        print_json(options.files[0], result);
    else
        std::fputs(playtest_report_text(result.summary, result.games).c_str(), stdout);
    // Reached only after the report is out, so a flagged map still gets its full report; without
    // --strict the flag leaves the status alone.
    return options.strict && result.summary.imbalanced ? status_found : status_ok;
}
