// Unit images: transparent 32 x 32 silhouettes with a dark outline whose
// owner-coloured parts are pure cyan, and the generic placeholder.
#pragma once

#include "canvas.hpp"
#include "rules/unit_configuration.hpp"

#include <string>

namespace gfxgen {

// The image for a unit type named name (matched without regard to case); a
// name without its own art gets a generic figure (a ship for sea units, a
// worker for civilians, a spearman otherwise) and known = false.
canvas unit_image(const std::string& name, const unit_configuration& type, bool& known);

// The placeholder for unit types without an image of their own (empty.png).
canvas placeholder_unit_image();

} // namespace gfxgen
