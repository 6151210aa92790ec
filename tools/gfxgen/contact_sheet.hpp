// The contact sheet: every generated image scaled up on a checkerboard with
// its file name, and a small sample map that combines them the way the
// program's map view does, for checking the art by eye.
#pragma once

#include "canvas.hpp"

#include <string>
#include <vector>

namespace gfxgen {

struct named_image {
    std::string file; // name under gfx/
    canvas image;
};

struct art_set {
    std::vector<named_image> terrains, units, resources, fixed;
};

canvas contact_sheet(const art_set& art);

} // namespace gfxgen
