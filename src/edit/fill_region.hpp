// The tiles a fill reaches: those edge-connected (four neighbours, across the
// seam of a wrapping side) to a start tile that share its terrain, or every
// tile of one terrain on the whole map. Plain functions on the map; the
// editor paints what they return.
#pragma once

#include "world/coord.hpp"

#include <cstddef>
#include <limits>
#include <vector>

class map;

// The region of start (folded by m), row by row; folded coordinates. Empty
// when start is off the map, or when the region holds more than limit tiles
// (a preview that gives up early).
std::vector<coord> fill_region(const map& m, coord start,
                               std::size_t limit = std::numeric_limits<std::size_t>::max());

// Every tile of terrain t, row by row.
std::vector<coord> terrain_tiles(const map& m, int t);
