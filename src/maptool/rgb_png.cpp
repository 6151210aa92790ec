// Writing an RGB picture with the tool's PNG writer.
#include "maptool/rgb_png.hpp"

#include "maptool/png_rows.hpp"
#include "maptool/tool_output.hpp"

// Feeds a picture held in memory to the PNG writer row by row, inside the callback of
// write_file_atomically, so a false from begin, write_row or finish leaves the file at path as it
// was.
bool write_rgb_png(const std::string& path, const rgb_picture& picture, std::string& reason) {
    return write_file_atomically(
        path,
        [&](std::FILE* file, std::string& why) {
            png_rows png;
            if (!png.begin(file, picture.width, picture.height, why))
                return false;
            // Row y starts at byte y * width * 3: at width 640, row 2 starts at 3840.
            for (int y = 0; y < picture.height; ++y)
                if (!png.write_row(&picture.pixels[std::size_t(y) * std::size_t(picture.width) * 3],
                                   why))
                    return false;
            return png.finish(why);
        },
        reason);
}
