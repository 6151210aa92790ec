// The play-test chart: the mean score per round of every civilization that took part, a
// line each in its colour, drawn into an RGB picture that each front end shows its own way
// (the map tool writes it as a PNG, the editor copies it onto a surface).
#pragma once

#include "edit/rgb_picture.hpp"
#include "engine/playtest_summary.hpp"

constexpr int score_chart_width = 640;
constexpr int score_chart_height = 400;

// Frame, grid, the score scale (its top value) and the last round in small digits, a line
// per ranked civilization and below the plot a colour key in civilization order.
rgb_picture draw_score_chart(const playtest_summary& s, int width = score_chart_width,
                             int height = score_chart_height);
