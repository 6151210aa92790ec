// Rendered texts kept from one frame to the next, so that labels redrawn on
// every frame (city names, start positions) are rendered only when they change.
#pragma once

#include "world/color.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <map>
#include <string>
#include <tuple>

class label_cache {
public:
    label_cache() = default;
    ~label_cache();
    label_cache(const label_cache&) = delete;
    label_cache& operator=(const label_cache&) = delete;

    // Draws exactly what draw_text draws (blended text, its left edge moved by
    // half its width when centred). 0, or 1 after "Could not render text: %s\n".
    int draw(SDL_Surface* target, TTF_Font* font, const std::string& text, int x, int y,
             const color& c, bool centered);
    // The text in c over a one-pixel outline in `outline` (the text drawn at
    // the eight neighbouring offsets first), so that it reads on any ground.
    int draw_outlined(SDL_Surface* target, TTF_Font* font, const std::string& text, int x, int y,
                      const color& c, const color& outline, bool centered);
    // Frees the texts that were not drawn since the previous call.
    void end_frame();
    std::size_t size() const { return entries.size(); }

private:
    struct entry {
        SDL_Surface* surface;
        bool used;
    };
    std::map<std::tuple<TTF_Font*, std::string, color>, entry> entries;
};
