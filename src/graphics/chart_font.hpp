// Text on RGB pictures drawn pixel by pixel (the play-test chart): the program's font
// through SDL_ttf, drawn by the graphics layer onto the picture's pixels.
#pragma once

#include "edit/score_chart.hpp"
#include "world/color.hpp"

#include <SDL_ttf.h>

#include <cstdint>
#include <string>

class chart_font {
public:
    // Starts SDL_ttf and opens the font at ptsize points; ok() tells whether it could.
    explicit chart_font(int ptsize = 12);
    ~chart_font();
    chart_font(const chart_font&) = delete;
    chart_font& operator=(const chart_font&) = delete;

    bool ok() const { return font_ != nullptr; }
    const std::string& error() const { return error_; }
    int line_height() const; // from one line's top to the next
    int width(const std::string& text) const;
    // Blended text with its top left corner at (x, y); parts outside are cut off.
    void draw(rgb_picture& p, const std::string& text, int x, int y, const color& c) const;
    // This font for draw_score_chart; valid while the font lives, empty when it did not open.
    chart_text text() const;

private:
    bool started_ = false;
    TTF_Font* font_ = nullptr;
    std::string error_;
};
