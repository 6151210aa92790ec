// Choosing the font file: the data folder's copy first, then the system's.
#include "graphics/font_file.hpp"

#include <unistd.h>

const char* const data_font_file = "./gfx/DejaVuSans.ttf";
const char* const system_font_file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string font_file() {
    if (access(data_font_file, R_OK) != 0 && access(system_font_file, R_OK) == 0)
        return system_font_file;
    return data_font_file;
}
