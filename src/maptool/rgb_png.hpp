// An RGB picture (a chart) written as a PNG file.
#pragma once

#include "edit/rgb_picture.hpp"

#include <string>

// Writes the picture to path through a temporary file; false with the reason.
bool write_rgb_png(const std::string& path, const rgb_picture& picture, std::string& reason);
