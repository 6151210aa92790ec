// The city image: an opaque 32 x 32 walled town whose roofs and banners are
// pure cyan, replaced by the owner's colour.
#pragma once

#include "canvas.hpp"

namespace gfxgen {

canvas city_image();

} // namespace gfxgen
