// The play-test chart: the mean score per round of every civilization that took part, a
// line each in its colour, with a key of names and labelled axes, drawn into an RGB
// picture and written as a PNG.
#pragma once

#include "engine/playtest_summary.hpp"

#include <cstdint>
#include <string>
#include <vector>

struct rgb_picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // three bytes a pixel, row by row

    rgb_picture(int w, int h, const color& background);
    void put(int x, int y, const color& c); // ignored outside
    color at(int x, int y) const;           // black outside
};

constexpr int score_chart_width = 640;
constexpr int score_chart_height = 400;

class chart_font;

// Frame, grid, the score scale (its top value) and the last round, a line per ranked
// civilization and below the plot a colour key in civilization order. With a font that
// opened: the axes labelled "score" and "rounds" and each civilization's name after its
// colour in the key (in as many rows as the names need); without one, small digits and
// the colours alone.
rgb_picture draw_score_chart(const playtest_summary& s, const chart_font* font = nullptr,
                             int width = score_chart_width, int height = score_chart_height);

// Writes the picture to path through a temporary file; false with the reason.
bool write_rgb_png(const std::string& path, const rgb_picture& picture, std::string& reason);
