// Measuring with SDL_ttf and cutting at character boundaries.
#include "graphics/fit_text.hpp"

#include "graphics/text_render.hpp"

namespace {

const char* const ellipsis = "\xE2\x80\xA6"; // U+2026

int width_of(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text_size(font, text, &w, &h) != 0)
        return 0;
    return w;
}

// The length of the longest beginning of text shorter than n bytes that
// ends before a character.
std::size_t previous_boundary(const std::string& text, std::size_t n) {
    while (n > 0) {
        --n;
        if ((static_cast<unsigned char>(text[n]) & 0xC0) != 0x80)
            return n;
    }
    return 0;
}

} // namespace

std::string fit_text(TTF_Font* font, const std::string& text, int max_width) {
    if (!font || width_of(font, text) <= max_width)
        return text;
    for (std::size_t n = previous_boundary(text, text.size()); n > 0;
         n = previous_boundary(text, n)) {
        const std::string cut = text.substr(0, n) + ellipsis;
        if (width_of(font, cut) <= max_width)
            return cut;
    }
    return ellipsis;
}
