// Overlays drawn on top of terrain tiles: road and river segments, which join
// seamlessly when several are drawn on one tile, irrigation and mines.
#pragma once

#include "canvas.hpp"

namespace gfxgen {

// The road piece towards the neighbour at (dx, dy), each -1, 0 or +1: from the
// tile centre to that edge or corner; (0, 0) is the centre piece.
canvas road_image(int dx, int dy);
// The river piece towards the orthogonal neighbour (dx, dy); (0, 0) is the
// lone river, a small lake.
canvas river_image(int dx, int dy);
canvas irrigation_image();
canvas mine_image();

} // namespace gfxgen
