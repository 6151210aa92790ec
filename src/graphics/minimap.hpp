// The map in miniature: each pixel of a rectangle takes the colour of the
// terrain under it, with the outline of the tiles a view shows in white.
#pragma once

#include "graphics/map_sight.hpp"

#include <SDL.h>

class map;
struct gui_resources;

// A block of map tiles: its first column and row and how many of each.
struct tile_rect {
    int x;
    int y;
    int cols;
    int rows;
};

// Draws m scaled into area of target: pixel (j, i) shows tile (size_x * j / w,
// size_y * i / h) in the colour of its terrain image's pixel (16, 16); the
// outline of `shown` (continued on the map's left side when it runs over the
// seam) is white. Tiles the sight never saw are left as they are; a terrain
// without image is black, reported once per frame.
void draw_minimap(SDL_Surface* target, const SDL_Rect& area, const map& m, const gui_resources& res,
                  const tile_rect& shown, const map_sight& sight = map_sight());
