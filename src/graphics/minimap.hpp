// The map in miniature: each pixel of a rectangle takes the colour of the
// terrain under it, with the outline of the tiles a view shows in white.
#pragma once

#include "graphics/map_sight.hpp"
#include "graphics/minimap_samples.hpp"
#include "world/map_region.hpp"

#include <SDL.h>

class map;
struct gui_resources;

// Draws m scaled into area of target: pixel (j, i) shows the block of tiles
// from (size_x * j / w, size_y * i / h) on, sampled as minimap_samples tells,
// in the colour of its terrain image's pixel (16, 16); the outline of `shown`
// (continued on the map's other side when it runs over the seam, and at
// least a few pixels long each way) is white with a black line inside; an
// empty `shown` has none.
// Blocks the sight never saw are left as they are; a terrain without image
// shows the placeholder's light colour, reported once. `kept` carries the
// samples from frame to frame (its update_tiles refreshes a part at once);
// without it everything is sampled now.
void draw_minimap(SDL_Surface* target, const SDL_Rect& area, const map& m, const gui_resources& res,
                  const tile_rect& shown, const map_sight& sight = map_sight(),
                  minimap_samples* kept = nullptr);
