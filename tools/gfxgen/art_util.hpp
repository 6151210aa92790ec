// Helpers shared by the art painters: names as keys, tile size, texture fills.
#pragma once

#include "canvas.hpp"

#include <string>

namespace gfxgen {

constexpr int tile = 32;

// Lower case, runs of anything but letters and digits turned into one '_'.
std::string slug(const std::string& name);
// A seed derived from a name, so every image has its own stable noise.
unsigned seed_of(const std::string& name);

// Fills the whole canvas with base, its brightness varied by value noise of the
// given period by up to +-amount (a fraction), tileable over 32 pixels.
void noise_fill(canvas& c, const rgba& base, double amount, double period, unsigned seed);
// Sprinkles single pixels of colour over the canvas with the given density (0..1).
void speckle(canvas& c, const rgba& colour, double density, unsigned seed);

} // namespace gfxgen
