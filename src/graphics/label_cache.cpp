// Rendered texts kept between frames, dropped once a frame no longer draws them.
#include "graphics/label_cache.hpp"

#include "graphics/text_render.hpp"

#include <cstdio>

// Keeps one rendered surface per font, text and colour, and blits it again as long as frames go on
// using it. draw looks the surface up or renders it, and marks it used; draw_outlined is built
// from nine calls of draw. end_frame frees what was not marked and clears the other marks, so it
// belongs once after all of a frame's drawing: a second call straight after would empty the cache.
label_cache::~label_cache() {
    for (auto& e : entries)
        SDL_FreeSurface(e.second.surface);
}

int label_cache::draw(SDL_Surface* target, TTF_Font* font, const std::string& text, int x, int y,
                      const color& c, bool centered) {
    if (text.empty())
        return 0;
    auto key = std::make_tuple(font, text, c);
    auto it = entries.find(key);
    if (it == entries.end()) {
        SDL_Surface* rendered = nullptr;
        if (font) {
            SDL_Color fg;
            fg.r = static_cast<Uint8>(c.r);
            fg.g = static_cast<Uint8>(c.g);
            fg.b = static_cast<Uint8>(c.b);
            fg.unused = 0;
            rendered = render_text(font, text, fg);
        } else {
            SDL_SetError("no font");
        }
        // A failure is not stored, so the next draw of the same text tries again and prints again.
        if (!rendered) {
            std::fprintf(stderr, "Could not render text: %s\n", SDL_GetError());
            return 1;
        }
        // Run-length encoded, a blit skips the text's transparent pixels
        // (most of them) instead of blending each; the picture is the same.
        SDL_SetAlpha(rendered, SDL_SRCALPHA | SDL_RLEACCEL, SDL_ALPHA_OPAQUE);
        it = entries.emplace(std::move(key), entry{rendered, false}).first;
    }
    // Marked before the range check below, so a label that is off the surface still keeps its
    // rendering.
    it->second.used = true;
    SDL_Surface* s = it->second.surface;
    if (centered)
        x -= s->w / 2;
    // SDL_Rect holds 16-bit positions; without this check an x of 40000 would wrap to -25536.
    if (x < -32768 || x > 32767 || y < -32768 || y > 32767)
        return 0; // wholly off any SDL surface
    SDL_Rect r;
    r.x = static_cast<Sint16>(x);
    r.y = static_cast<Sint16>(y);
    r.w = 0;
    r.h = 0;
    SDL_BlitSurface(s, nullptr, target, &r);
    return 0;
}

int label_cache::draw_outlined(SDL_Surface* target, TTF_Font* font, const std::string& text, int x,
                               int y, const color& c, const color& outline, bool centered) {
    // The eight outline draws share one cache entry, and the text on top uses another when its
    // colour differs. The text comes last so that the outline does not cover it.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx != 0 || dy != 0) &&
                draw(target, font, text, x + dx, y + dy, outline, centered) != 0)
                return 1;
    return draw(target, font, text, x, y, c, centered);
}

void label_cache::end_frame() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.used) {
            SDL_FreeSurface(it->second.surface);
            // erase returns the following entry, which keeps the loop valid after the removal.
            it = entries.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}
