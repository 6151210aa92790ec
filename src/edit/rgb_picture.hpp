// A picture as plain RGB bytes, drawn without a screen: charts that the map tool writes as PNG
// files and the editor copies onto its surfaces.
#pragma once

#include "world/color.hpp"

#include <cstdint>
#include <vector>

struct rgb_picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // three bytes a pixel, row by row

    rgb_picture(int w, int h, const color& background);
    void put(int x, int y, const color& c); // ignored outside
    color at(int x, int y) const;           // black outside
};
