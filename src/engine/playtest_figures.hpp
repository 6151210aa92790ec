// What a play-test records: the figures of one civilization after one round, each
// civilization's course through one game, and the outcome of the game.
#pragma once

#include "world/buf2d.hpp"
#include "world/color.hpp"
#include "world/coord.hpp"

#include <cstdint>
#include <string>
#include <vector>

struct playtest_figures {
    int cities = 0;
    int population = 0; // the cities' sizes added up
    int food = 0;       // per round, from the worked tiles of every city
    int prod = 0;
    int comm = 0;
    int science = 0; // research per round
    int land = 0;    // land tiles owned
    int advances = 0;
    int score = 0; // the game's own score
};

// Why a civilization could not start as the others did; playtest_can_play when it could.
enum playtest_start_note {
    playtest_can_play = 0,
    playtest_no_start,        // "no start position"
    playtest_start_on_water,  // "start on water"
    playtest_no_settler_type, // "the ruleset has no settler unit type"
    playtest_start_unfounded, // "no city may be founded on the start" (it walks elsewhere)
    playtest_cannot_move,     // "its settlers cannot move"
};
// The note's text; empty for playtest_can_play.
const char* playtest_note_text(playtest_start_note n);

struct playtest_civ_course {
    int civ = -1;
    playtest_start_note note = playtest_can_play;
    bool started = false;                 // began with a settler on the map
    int settlers_without_site = 0;        // settlers that found no site within their reach
    std::vector<playtest_figures> rounds; // after each round played, the first round first
    const playtest_figures& last() const; // zeros before the first round
};

// A city at the end of a game, for the territory overlay.
struct playtest_city_mark {
    coord tile;
    int civ = -1;
    int size = 0;
};

struct playtest_game_result {
    int index = 0;          // 0 for the first game
    std::uint32_t seed = 0; // of its random source
    int rounds_played = 0;
    int winner = -1;          // civilization id, -1 when nobody won
    int victory_type = 0;     // as the game counts them: 1 score, 2 elimination, 3 domination
    bool ended_early = false; // won by elimination or domination before the last round
    bool cancelled = false;
    std::vector<playtest_civ_course> civs; // by civilization id
};

// Land owners and cities when a game ended (the run keeps them of its last game).
struct playtest_territory {
    buf2d<int> owners; // civilization id per tile, -1 for nobody
    std::vector<playtest_city_mark> cities;
};
