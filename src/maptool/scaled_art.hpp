// The graphics set at a smaller tile size: every tile image shrunk by averaging blocks
// of pixels with SDL_gfx, so that the renderer draws the same picture at 16, 8 or 4
// pixels per tile.
#pragma once

struct gui_resources;

// Replaces every loaded tile image of res (terrain, improvements, roads, rivers, units,
// cities, resources) by a copy shrunk to tile pixels, and sets the tile size. tile must
// divide the images' size; 32 leaves everything as it is.
void shrink_tile_images(gui_resources& res, int tile);
