// The graphics set at other tile sizes (the editor's zoom levels): every image
// of the loaded set scaled once with the box filter, on first use of a size,
// and kept with the set, so that anything drawn or cached per level keys on
// the tile size alone.
#pragma once

#include "world/color.hpp"

#include <SDL.h>

class unit;
struct gui_resources;

// The images for tiles of w by h pixels: res itself at its own tile size,
// else res's copy scaled by w / res.tile_w across and h / res.tile_h down
// (images that are not of the tile's size keep their proportion to it),
// made on first use and owned by res. Missing images stay missing.
gui_resources& art_at(gui_resources& res, int w, int h);

// The unit in its owner's colour at art's tile size: base's coloured image,
// scaled after the key colour was replaced (scaling first would blend the
// key into the edges). Cached in art; null when base has none.
SDL_Surface* unit_tile_at(gui_resources& base, gui_resources& art, const unit& u, const color& c);
