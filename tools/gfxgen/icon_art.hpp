// The program's icon: a corner of a map (sea, meadow, woodland and hills
// tiles) with a walled town in its middle, at 64 x 64 pixels or a multiple.
#pragma once

#include "canvas.hpp"

namespace gfxgen {

// scale 1 gives 64 x 64 pixels, 2 gives 128 x 128.
canvas icon_image(int scale);

} // namespace gfxgen
