// The balance over a play-test's games: per civilization the means and spreads of its
// figures at each game's end, its rank by score, the reasons it stands out, and the
// imbalance of the map ((best - worst) / mean score), flagged above a quarter.
#pragma once

#include "engine/playtest_figures.hpp"

#include <string>
#include <vector>

class civilization;

// The imbalance above which a map is flagged, as a share of the mean score.
constexpr double playtest_imbalance_limit = 0.25;

// A figure's mean over the games and its spread (the standard deviation over them).
struct playtest_measure {
    double mean = 0;
    double spread = 0;
};

enum playtest_reason {
    playtest_no_room = 1,   // "no room": cities below half the mean
    playtest_poor_land = 2, // "poor land": food per city below two thirds of the mean
    playtest_blocked = 4,   // "blocked": settlers that found no site, at least one a game
                            // and twice the mean
};
// "no room, poor land" for the bits set; "" for none.
std::string playtest_reason_text(int reasons);

struct playtest_civ_summary {
    int civ = -1;
    std::string name;
    color col;
    playtest_start_note note = playtest_can_play;
    bool ranked = false; // it had a start position on land and so took part
    int rank = 0;        // 1 for the best mean score; 0 when not ranked
    playtest_measure cities, population, food, prod, comm, science, land, advances, score;
    double food_per_city = 0;            // food over all its city-rounds, per city
    double settlers_without_site = 0;    // mean per game
    int reasons = 0;                     // playtest_reason bits
    std::vector<double> score_per_round; // the mean over the games, round 1 first
};

struct playtest_summary {
    int games = 0;
    int rounds = 0;
    std::vector<playtest_civ_summary> civs; // by civilization id
    double imbalance = 0; // (best - worst) / mean of the ranked civilizations' mean scores
    bool imbalanced = false;
    int ranked() const;
};

// civs lends the names and colours (by id; null entries get "civilization N").
playtest_summary summarize_playtest(const std::vector<playtest_game_result>& games, int rounds,
                                    const std::vector<civilization*>& civs);

// "imbalance: 31.2% (best A 120.0, worst B 80.0): imbalanced, above 25%", "... balanced", or
// why it was not measured.
std::string playtest_imbalance_text(const playtest_summary& s);
// What stands out about a civilization that took part: its note and its reasons ("the ruleset
// has no settler unit type; no room"), or "" for nothing; only the reasons for the others.
std::string playtest_civ_remarks(const playtest_civ_summary& c);

// The report as text, one fact a line, the same bytes for the same run.
std::string playtest_report_text(const playtest_summary& s,
                                 const std::vector<playtest_game_result>& games);
