// The offsets of the eight tiles around a tile, and of the 3 by 3 block with the tile in
// its middle, in the one order every loop over them uses: columns outer (-1, 0, 1), rows
// inner.
#pragma once

#include "world/coord.hpp"

inline constexpr coord eight_neighbours[8] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                              {0, 1},   {1, -1}, {1, 0},  {1, 1}};

// Offset k of the block is (k / 3 - 1, k % 3 - 1); the tile itself is offset 4.
inline constexpr coord block_3x3[9] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0},
                                       {0, 1},   {1, -1}, {1, 0},  {1, 1}};
