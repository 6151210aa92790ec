// Texts of a few lines on a plain backing: word wrapping to a pixel width and
// rendering the lines once into a surface that is then only blitted.
#pragma once

#include "world/color.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <string>
#include <vector>

// Lines no wider than max_w pixels in the font, broken between words; a word
// wider than that gets a line of its own (and is clipped where it is drawn).
std::vector<std::string> wrap_text(TTF_Font* font, const std::string& text, int max_w);

// Height of a panel of n lines: line_h pixels each, pad_y above and below.
inline int text_panel_height(std::size_t lines, int line_h, int pad_y) {
    return static_cast<int>(lines) * line_h + 2 * pad_y;
}

// An opaque surface in the pixel format of `like`, w pixels wide, filled with bg, the lines in fg
// from (pad_x, pad_y) down, line_h apart, cut at the panel's edges. Null when SDL cannot make the
// surface; a line that does not render is left out after "Could not render text: %s\n".
SDL_Surface* render_text_panel(const SDL_Surface* like, TTF_Font* font,
                               const std::vector<std::string>& lines, int w, int line_h, int pad_x,
                               int pad_y, const color& bg, const color& fg);
