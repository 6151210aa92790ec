// Resource images (a small outlined icon on a transparent 32 x 32 tile) and
// the food, production and commerce icons.
#pragma once

#include "canvas.hpp"

#include <string>

namespace gfxgen {

// The icon for a resource named name (matched without regard to case); a name
// without its own art gets a generic gem and known = false.
canvas resource_image(const std::string& name, bool& known);

canvas food_icon();
canvas prod_icon();
canvas comm_icon();

} // namespace gfxgen
