// Terrain tiles: one opaque 32 x 32 image per terrain type, textured, whose
// pixel (16, 16) holds the terrain's typical colour (the minimap reads it).
#pragma once

#include "canvas.hpp"

#include <string>

namespace gfxgen {

// The tile for a terrain named name (matched without regard to case); a name
// without its own art gets a generic tile of its terrain class and known = false.
canvas terrain_image(const std::string& name, int terrain_class, bool& known);

} // namespace gfxgen
