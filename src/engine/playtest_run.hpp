// A play-test run: G seeded games of N rounds on a map, played side by side on every core
// (each game its own state and random source), and the balance report over them. The same
// map, ruleset and seed give the same report however many threads play.
#pragma once

#include "engine/playtest_game.hpp"
#include "engine/playtest_summary.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

constexpr int playtest_default_games = 4;
constexpr int playtest_default_rounds = 100;
constexpr int playtest_max_games = 64;
constexpr int playtest_max_rounds = 1000;

struct playtest_options {
    int games = playtest_default_games;   // 1..playtest_max_games
    int rounds = playtest_default_rounds; // 1..playtest_max_rounds
    std::uint32_t seed = 1;               // every game's seed derives from it
    int threads = 0;                      // 0: one per core; 1: one game after another
};

// What a front end watches while a run goes on (another thread may read it at any time).
struct playtest_progress {
    std::atomic<int> rounds_done{0};  // over all games
    std::atomic<int> rounds_total{0}; // games times rounds, set when the run starts
    std::atomic<bool> cancel{false};  // set to stop every game after its current round
    // Called after every round of every game with (rounds done, rounds total), from the
    // thread that played it, one call at a time; may be empty.
    std::function<void(int, int)> on_round;
};

struct playtest_run_result {
    std::string error; // why the run could not start; empty when it ran
    bool cancelled = false;
    std::vector<playtest_game_result> games; // in game order
    playtest_summary summary;
    playtest_territory territory; // of the last game, when it ended
};

// The seed of game index under the run's seed.
std::uint32_t playtest_game_seed(std::uint32_t seed, int index);

// Checks the options, plays the games and sums them up. progress may be null.
playtest_run_result run_playtest(const map& m, const playtest_ruleset& rules,
                                 const playtest_options& options, playtest_progress* progress);
