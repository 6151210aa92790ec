// SDL_ttf started for pictures drawn pixel by pixel, and text drawn with the graphics
// layer's draw_text onto an SDL surface over the picture's pixels.
#include "graphics/chart_font.hpp"

#include "graphics/draw.hpp"
#include "graphics/font_file.hpp"
#include "graphics/text_render.hpp"

#include <SDL.h>

// Opens one font and keeps either it or the error text. The other methods test the font pointer,
// so after a failed open they measure zero, draw nothing and hand out an empty chart_text. Drawing
// and measuring go through the graphics layer's text functions, and text() wraps both as callbacks
// into this object.
chart_font::chart_font(int ptsize) {
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            error_ = TTF_GetError();
            return;
        }
        // Remembered so that the destructor shuts SDL_ttf down only if this object started it,
        // leaving other users' fonts working.
        started_ = true;
    }
    font_ = TTF_OpenFont(font_file().c_str(), ptsize);
    if (!font_)
        error_ = TTF_GetError();
}

chart_font::~chart_font() {
    if (font_)
        TTF_CloseFont(font_);
    if (started_)
        TTF_Quit();
}

int chart_font::line_height() const {
    return font_ ? TTF_FontLineSkip(font_) : 0;
}

int chart_font::width(const std::string& text) const {
    int w = 0, h = 0;
    if (!font_ || text_size(font_, text, &w, &h) != 0)
        return 0;
    return w;
}

void chart_font::draw(rgb_picture& p, const std::string& text, int x, int y, const color& c) const {
    if (!font_ || text.empty())
        return;
        // Three bytes a pixel in the picture's order, red first.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    const Uint32 rmask = 0x0000ff, gmask = 0x00ff00, bmask = 0xff0000;
#else
    const Uint32 rmask = 0xff0000, gmask = 0x00ff00, bmask = 0x0000ff;
#endif
    // The surface borrows the picture's own memory, rows packed without padding, so the text lands
    // straight in p. Freeing the surface leaves those pixels in place.
    SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(p.pixels.data(), p.width, p.height, 24,
                                                    p.width * 3, rmask, gmask, bmask, 0);
    if (!surface)
        return;
    draw_text(surface, font_, text.c_str(), x, y, Uint8(c.r), Uint8(c.g), Uint8(c.b), false);
    SDL_FreeSurface(surface);
}

chart_text chart_font::text() const {
    chart_text t;
    if (!font_)
        return t;
    t.line_height = line_height();
    t.width = [this](const std::string& s) { return width(s); };
    t.draw = [this](rgb_picture& p, const std::string& s, int x, int y, const color& c) {
        draw(p, s, x, y, c);
    };
    return t;
}
