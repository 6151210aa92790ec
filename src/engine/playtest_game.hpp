// One play-test game: a copy of the map without units, cities or owners, a game state of
// its own with a seeded random source and silent console, one civilization per ruleset
// civilization, a settler (and the first military unit) on each start, and the policy
// playing every turn.
#pragma once

#include "engine/game_container.hpp"
#include "engine/playtest_figures.hpp"
#include "engine/playtest_policy.hpp"
#include "world/map.hpp"

#include <cstdint>
#include <memory>
#include <vector>

class civilization;

// The ruleset a play-test plays by (not owned). The civilizations lend their names,
// colours and city names; each game makes its own.
struct playtest_ruleset {
    const unit_configuration_map* units = nullptr;
    const advance_map* advances = nullptr;
    const city_improvement_map* improvements = nullptr;
    const government_map* governments = nullptr;
    const std::vector<civilization*>* civs = nullptr; // by civilization id
};

// The game's rule constants, as a new game of the editor has them; the round limit is
// the play-test's number of rounds.
constexpr int playtest_road_moves = 3;
constexpr int playtest_food_per_citizen = 2;
constexpr int playtest_anarchy_period = 1;

class playtest_game {
public:
    playtest_game(const map& source, const playtest_ruleset& rules, int rounds, std::uint32_t seed);
    ~playtest_game();
    playtest_game(const playtest_game&) = delete;
    playtest_game& operator=(const playtest_game&) = delete;

    // Every civilization's turn, the round's end and the figures; false once the game is
    // over (by victory or its last round).
    bool play_round();
    // The two halves of a turn, for measuring them apart: the policy's actions, then the
    // end of the turn (the last one completes the round).
    void policy_turn(int civ);
    void end_turn(int civ);
    // Adds the time the engine takes to carry out the policies' actions to *seconds (null
    // to stop), for measuring.
    void time_actions(double* seconds);
    // Appends every civilization's figures to its course.
    void record_round();
    bool over() const;
    // Fills the outcome from the game state (winner, victory, rounds played).
    void record_outcome();
    playtest_territory territory() const;

    const playtest_game_result& result() const { return result_; }
    playtest_game_result& result() { return result_; }
    const game_container& game() const { return *game_; }
    const map& world() const { return world_; }

private:
    map world_;
    std::unique_ptr<game_container> game_;
    std::vector<std::unique_ptr<civilization>> civs_;
    std::vector<playtest_policy> policies_; // by civilization id
    int rounds_;
    playtest_game_result result_;

    void place_starts(const playtest_ruleset& rules);
};

// The civilization's figures now.
playtest_figures measure_civilization(const civilization& civ, const map& world);
