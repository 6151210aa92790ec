// Where the one font of the editor and the map tool is read from: the data
// folder's "./gfx/DejaVuSans.ttf", or, when the data folder holds none, the
// same font where Debian's fonts-dejavu-core installs it.
#pragma once

#include <string>

extern const char* const data_font_file;   // "./gfx/DejaVuSans.ttf"
extern const char* const system_font_file; // "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

// The first of the two that can be read; the data folder's when neither can,
// so that the failure names the file the program looks for.
std::string font_file();
