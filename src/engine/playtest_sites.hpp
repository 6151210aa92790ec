// Where the play-test's units may go: the tiles a unit reaches within a number of steps
// by the engine's neighbour rule and the ways to them, the nearest tile that passes a
// test, a settler's way by the game's path rule, city sites and their scores.
#pragma once

#include "engine/pathfinding.hpp"
#include "engine/playtest_reach.hpp"
#include "engine/playtest_tile_memo.hpp"
#include "world/coord.hpp"

#include <vector>

class civilization;
class map;
class unit;

// The flat search window's radius: enough for the reaches the policy uses.
constexpr int playtest_window_radius = playtest_steps_radius;

// Every tile u reaches within reach steps over what its civilization has seen (the game's
// own neighbour rule), with its number of steps and the tile it is reached from: the
// start first, each tile after the one it is reached from; into out, emptied first.
void reachable_tiles(const civilization& civ, const unit* u, int reach,
                     std::vector<reached_tile>& out);
// The way to reached[index] along the tiles it is reached from, without the start: a
// shortest way in steps.
coord_path way_to(const std::vector<reached_tile>& reached, int index);

// The path to the nearest tile within reach steps whose test passes (the game's own
// neighbour rule), from start (folded) on, empty when there is none; among equally near
// ones, the first of the breadth-first order of steps_within.
coord_path nearest_within(const civilization& civ, const unit* u, const tile_test& goal,
                          const coord& start, int reach);

// The path of u from start to target by the game's own path rule (find_unit_path, which
// gives the same path when it costs at most cost_limit), empty when there is no such path:
// a search for a way that is longer, or not there at all, ends within the bound. Worked out
// on flat arrays around the start while the search stays near it.
coord_path path_to_site(const civilization& civ, const unit* u, const coord& start,
                        const coord& target, int cost_limit);

// A tile on which civ may found a city now: the game allows one and no other civilization
// owns it.
bool free_site(const map& m, const civilization& civ, const coord& tile);

// The same test for many tiles near one: the cities of every civilization near the centre
// are looked up once, and a tile passes as the map's can_found_city_on would let it (its
// terrain allows a city, no city on it or next to it) when no other civilization owns it.
class free_sites_near {
public:
    void begin(const map& m, const std::vector<civilization*>& civs, const coord& centre,
               int radius);
    bool free(const civilization& civ, const coord& tile) const;

private:
    const map* map_ = nullptr;
    std::vector<coord> cities_; // folded
};

// Site scores: food, production and commerce of the city tile and of each of the twenty
// tiles around it that nobody owns, with civ's advances and its government's cap. Scores
// asked between two begin() calls share the tiles' yields.
class site_scores {
public:
    site_scores();
    void begin(const map& m, const civilization& civ, const coord& centre);
    int score(const coord& tile);

private:
    const map* map_ = nullptr;
    const civilization* civ_ = nullptr;
    struct site_tile {
        int yield = 0; // food, production and commerce; 0 for an owned tile
        bool on_map = false;
        bool owned = false;
    };
    playtest_tile_memo<site_tile> yields_;
    int yield(int x, int y) const; // food, production and commerce
    site_tile measure(int x, int y) const;
};

// The tile path's first step from `from` to `to` (adjacent tiles) as a step of at most one
// in each direction, wrapping where the map wraps.
coord step_between(const map& m, const coord& from, const coord& to);
