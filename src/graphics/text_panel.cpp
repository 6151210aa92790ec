// Word wrapping and the rendering of text panels.
#include "graphics/text_panel.hpp"

#include "graphics/draw.hpp"
#include "graphics/text_render.hpp"

#include <sstream>

namespace {

// Without a font the width is guessed, so that wrapping still ends.
int text_width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (!font || text_size(font, s, &w, &h) != 0)
        return static_cast<int>(s.size()) * 7;
    return w;
}

} // namespace

// Fills each line greedily. Words are split at whitespace, so line breaks and repeated spaces in
// the text become single spaces, and a blank text gives no lines.
std::vector<std::string> wrap_text(TTF_Font* font, const std::string& text, int max_w) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // An empty line takes its word whatever the width, or a too wide word would leave an empty
        // line before it. At the guessed 7 pixels a byte and max_w 40, "ab cd" (35) fits and "ab
        // cd ef" (56) breaks before "ef".
        if (!line.empty() && text_width(font, longer) > max_w) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

SDL_Surface* render_text_panel(const SDL_Surface* like, TTF_Font* font,
                               const std::vector<std::string>& lines, int w, int line_h, int pad_x,
                               int pad_y, const color& bg, const color& fg) {
    const int h = text_panel_height(lines.size(), line_h, pad_y);
    SDL_Surface* panel = create_surface_like(like, w, h);
    if (!panel)
        return nullptr;
    draw_rect(panel, 0, 0, w, h, bg);
    int y = pad_y;
    for (const std::string& line : lines) {
        draw_text(panel, font, line.c_str(), pad_x, y, Uint8(fg.r), Uint8(fg.g), Uint8(fg.b),
                  false);
        // Moves on even when the line was not drawn, so the later lines keep their places.
        y += line_h;
    }
    return panel;
}
