// The play-test chart: the mean score per round of every civilization that took part, a
// line each in its colour, drawn into an RGB picture that each front end shows its own way
// (the map tool writes it as a PNG, the editor copies it onto a surface).
#pragma once

#include "edit/rgb_picture.hpp"
#include "engine/playtest_summary.hpp"

#include <functional>
#include <string>

constexpr int score_chart_width = 640;
constexpr int score_chart_height = 400;

// What the chart's words need of a font, filled in by a front end that has one (the
// graphics layer's chart_font): a line's height, a text's width in pixels, and drawing a
// text with its top left corner at (x, y).
struct chart_text {
    int line_height = 0;
    std::function<int(const std::string&)> width;
    std::function<void(rgb_picture&, const std::string&, int, int, const color&)> draw;
};

// Frame, grid, the score scale (its top value) and the last round, a line per ranked
// civilization and below the plot a colour key in civilization order. With text: the axes
// labelled "score" and "rounds" and each civilization's name after its colour in the key
// (in as many rows as the names need); without, small digits and the colours alone.
rgb_picture draw_score_chart(const playtest_summary& s, const chart_text* text = nullptr,
                             int width = score_chart_width, int height = score_chart_height);
