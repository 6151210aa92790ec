// Where the play-test's settlers may go: the tiles a unit reaches within a number of steps
// by the engine's path rules, city sites and their scores, and the free land around a
// civilization's cities.
#pragma once

#include "engine/pathfinding.hpp"
#include "world/coord.hpp"

#include <vector>

class civilization;
class map;
class unit;

// The flat search window's radius: enough for the reaches the policy uses.
constexpr int playtest_window_radius = 12;

struct reached_tile {
    coord tile;
    int steps = 0;
};

// Every tile u reaches within reach steps over what its civilization has seen (the game's
// own neighbour rule), in coordinate order, with its number of steps.
std::vector<reached_tile> reachable_tiles(const civilization& civ, const unit* u, int reach);

// The path to the nearest tile within reach steps whose test passes (the game's own
// neighbour rule), empty when there is none.
coord_path nearest_within(const civilization& civ, const unit* u, const tile_test& goal,
                          const coord& start, int reach);

// A tile on which civ may found a city now: the game allows one and no other civilization
// owns it.
bool free_site(const map& m, const civilization& civ, const coord& tile);

// The site's score: food, production and commerce of the city tile and of each of the
// twenty tiles around it that nobody owns, with civ's advances and its government's cap.
int site_score(const map& m, const civilization& civ, const coord& tile);

// The tile path's first step from `from` to `to` (adjacent tiles) as a step of at most one
// in each direction, wrapping where the map wraps.
coord step_between(const map& m, const coord& from, const coord& to);
