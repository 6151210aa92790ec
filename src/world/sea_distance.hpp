// How far a tile lies from the sea: the goal test of the search towards water and a
// distance measure that keeps its search buffers between calls.
#pragma once

#include "world/astar.hpp"
#include "world/coord.hpp"

class map;

// Goal test: a water tile (the position is folded by the map).
struct sea_picker {
    const map* game_map;
    explicit sea_picker(const map* m) : game_map(m) {}
    bool operator()(const coord& c) const;
};

// The map's distance_to_sea with reusable search state: the number of positions on the
// path that the all-eight search finds to the nearest water, plus 2 for each mountain on
// it; 0 when there is no water. The search never looks further than any water tile of the
// map can lie, so a map without water ends the search instead of running forever.
class sea_distance {
public:
    explicit sea_distance(const map& m, int initial_radius = 4);
    int operator()(int x, int y);
    // The path behind the measure, from the folded start (empty when no water exists).
    coord_path path_to_sea(int x, int y);

private:
    const map& game_map_;
    astar_window_state state_;
};
