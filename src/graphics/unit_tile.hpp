// The image of a unit in its owner's colour, made once per (unit type, colour)
// and kept in the graphics set's unit tile cache.
#pragma once

#include "world/color.hpp"

#include <SDL.h>

class unit;
struct gui_resources;

// Null (after a message) when the unit type has no loaded image; the cached
// surface belongs to res.
SDL_Surface* get_unit_tile(gui_resources& res, const unit& u, const color& c);
