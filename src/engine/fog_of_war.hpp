// What a civilization has seen: per tile a state (0 never seen, 1 seen, 2 in sight) in
// bits 0-1 and, above them, how many of its units and cities see the tile now.
#pragma once

#include "world/buf2d.hpp"

class map;

class fog_of_war {
public:
    buf2d<int> cells;
    const map* game_map; // not owned

    // Only for loading: an empty grid and no map.
    fog_of_war();
    // A grid of the map's size, all never seen (an empty one for a null map).
    explicit fog_of_war(const map* m);

    int get_value(int x, int y) const;     // state bits, 0 outside
    int get_refcount(int x, int y) const;  // sight count, 0 outside
    void set_value(int x, int y, int val); // replaces the state, keeps the count
    // Counts one more viewer on every tile of the square around (x, y); all in sight.
    void reveal(int x, int y, int radius);
    // Counts one viewer less; tiles nobody sees any more become seen (state 1).
    void shade(int x, int y, int radius);
};
