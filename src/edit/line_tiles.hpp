// The tiles of a straight line between two tiles (Bresenham's), and the way
// round a wrapping map that keeps such a line short.
#pragma once

#include "world/coord.hpp"

#include <vector>

class map;

// Every tile from `from` to `to`, both included, each a step of one column,
// one row or both from the one before; as given, not folded.
std::vector<coord> line_tiles(coord from, coord to);

// The copy of `to` nearest to `from` on m: along a wrapping side, `to` moved by
// a map width or height when that halves the way; otherwise `to` as it is.
coord nearest_image(const map& m, coord from, coord to);
