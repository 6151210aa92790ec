// Path questions of the game over the generic A* search: how a unit gets somewhere, the
// nearest tile a unit can reach that passes a test, and paths along roads.
#pragma once

#include "world/astar.hpp"
#include "world/coord.hpp"

#include <boost/function.hpp>

#include <cstdio>

class civilization;
class map;
class unit;

using tile_test = boost::function<bool(const coord&)>;

// |dx| + |dy| to the target, without wrapping.
struct manhattan_heuristic {
    coord target;
    int operator()(const coord& c) const;
};

// A unit's step: 4 along a road, 10 otherwise, -10 onto a tile the unit may not enter
// (which becomes 10 when the search is for an attack).
struct unit_step_cost {
    const map* game_map;
    const unit* moving;
    bool attack_target;
    int operator()(const coord& from, const coord& to) const;
};

// The tiles a unit may step to from a tile: on the map, enterable by its type, seen by its
// civilization, not peaceful foreign land nor (in sight) refused by the civilization, and
// on a road when only roads count. The filter is asked about the tile stepped from. With
// attack_target the target itself is always a neighbour.
struct unit_neighbours {
    const civilization* civ;
    const unit* moving;
    bool ignore_restrictions;
    coord target;
    bool attack_target;
    bool roads_only;
    tile_test filter;
    neighbour_set operator()(const coord& c) const;
    // Whether the unit may step onto the (folded) tile n, the filter and the attack target
    // aside: the same for every tile it is stepped to from.
    bool enterable(const coord& n) const;
};

// The eight tiles around a tile that carry a road; optionally only seen ones and only
// those not owned by a civilization at war with this one.
struct road_neighbours {
    const civilization* civ;
    bool not_enemy_land;
    bool seen_only;
    neighbour_set operator()(const coord& c) const;
};

// Path of a unit from start to target (both included), empty when there is none. Start and
// target are folded by the map first.
coord_path find_unit_path(const civilization& civ, const unit* u, bool ignore_restrictions,
                          const coord& start, const coord& target, bool attack_target,
                          bool roads_only, const tile_test& filter);
coord_path find_unit_path(const civilization& civ, const unit* u, bool ignore_restrictions,
                          const coord& start, const coord& target, bool attack_target,
                          bool roads_only);
// The nearest tile (in steps) a unit can reach whose test passes, and the path to it.
coord_path find_nearest(const civilization& civ, const unit* u, bool ignore_restrictions,
                        const coord& start, const tile_test& goal);
// Path along roads from start to the nearest tile whose test passes.
coord_path find_road_path(const coord& start, const civilization& civ, bool not_enemy_land,
                          bool seen_only, const tile_test& goal);
// "Found path: (x, y) (x, y) ...\n"
void print_path(std::FILE* out, const coord_path& path);
