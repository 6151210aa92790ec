// A 3 x 5 pixel font for the labels of the contact sheet.
#pragma once

#include "canvas.hpp"

#include <string>

namespace gfxgen {

// Draws upper-cased text with its top-left at (x, y), each font pixel a
// scale x scale block; characters without a glyph leave a gap.
void draw_label(canvas& c, int x, int y, const std::string& text, const rgba& colour,
                int scale = 1);
int label_width(const std::string& text, int scale = 1);

} // namespace gfxgen
