// One play-test game of 100 rounds with 8 civilizations on a generated map of 80x60 and of
// 256x256 tiles: the time per game, split three ways in the same game: the policy's
// choices (its turns without the actions it submits), the engine carrying out those
// actions (moves, founding cities, fortifying), and the ends of turn (which do the round's
// work). The floor is the engine's part of the rounds the policy drives, its actions and
// the ends of turn: the policy's choices should cost at most as much. The ends of turn
// alone are reported too, as is the policy with its actions against them.
#include "bench_timing.hpp"
#include "default_rules.hpp"
#include "engine/playtest_game.hpp"
#include "world/map.hpp"
#include "world/seeded_map.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <unistd.h>

namespace {

using bench::bench_clock;
using bench::default_rules;

// A generated classic map with the starts of the 8 civilizations: the game's search first,
// the widened one filling what it leaves out.
map generated(int w, int h) {
    map_generation_request request;
    request.width = w;
    request.height = h;
    request.seed = 3;
    request.start_count = 8;
    map m;
    generate_seeded_map(request, default_rules().terrain, default_rules().resources, m);
    return m;
}

void playtest_game_of_100_rounds(benchmark::State& state) {
    const map m = generated(int(state.range(0)), int(state.range(1)));
    if (m.start_positions.size() != 8) {
        state.SkipWithError("the generated map lacks starts for the 8 civilizations");
        return;
    }
    const ruleset_tables& r = default_rules();
    const playtest_ruleset ruleset{&r.units, &r.advances, &r.improvements, &r.governments, &r.civs};
    double policy = 0, actions = 0, rounds = 0;
    long long cities = 0;
    for (auto _ : state) {
        playtest_game game(m, ruleset, 100, 11);
        game.time_actions(&actions);
        while (!game.over()) {
            const int round = game.game().get_round_number();
            for (int guard = 0; guard <= 8 && game.game().get_round_number() == round; ++guard) {
                const int civ = game.game().current_civ_id();
                const auto a = bench_clock::now();
                game.policy_turn(civ);
                const auto b = bench_clock::now();
                game.end_turn(civ);
                const auto c = bench_clock::now();
                policy += std::chrono::duration<double>(b - a).count();
                rounds += std::chrono::duration<double>(c - b).count();
            }
            game.record_round();
        }
        for (const playtest_civ_course& civ : game.result().civs)
            cities += civ.last().cities;
    }
    const double games = double(state.iterations());
    const double choices = policy - actions; // the policy's turns hold its actions
    state.counters["choices_ms"] = choices / games * 1e3;
    state.counters["actions_ms"] = actions / games * 1e3;
    state.counters["turn_ends_ms"] = rounds / games * 1e3;
    state.counters["choices_per_engine"] = actions + rounds > 0 ? choices / (actions + rounds) : 0;
    state.counters["choices_per_turn_ends"] = rounds > 0 ? choices / rounds : 0;
    state.counters["with_actions_per_turn_ends"] = rounds > 0 ? policy / rounds : 0;
    state.counters["cities_at_end"] = double(cities) / games;
}

BENCHMARK(playtest_game_of_100_rounds)
    ->Args({80, 60})
    ->Args({256, 256})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
