// The outline of a set of tiles on the map area: a line along every tile side
// that no other tile of the set shares, at the view's tile size. It draws
// only over the set's own tiles and leaves every other pixel as it was.
#pragma once

#include "graphics/render_view.hpp"
#include "world/color.hpp"
#include "world/coord.hpp"

#include <SDL.h>
#include <vector>

class map;

// Outlines tiles (folded by m; off the map or out of the view left out) in
// c, with a line of `inner` just inside it from 8 pixels a tile up, so that
// it shows on light and dark ground alike; clipped to the view's area.
void draw_tile_outline(SDL_Surface* target, const map& m, const render_view& view,
                       const std::vector<coord>& tiles, const color& c, const color& inner);
