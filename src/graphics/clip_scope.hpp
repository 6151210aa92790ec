// Narrows a surface's clip rectangle for the life of the holder, so that
// fills, blits and text stay inside a widget or dialog; the previous clip
// rectangle comes back afterwards.
#pragma once

#include <SDL.h>
#include <algorithm>

class clip_scope {
public:
    // Clips to the part of (x, y, w, h) inside the current clip rectangle.
    clip_scope(SDL_Surface* s, int x, int y, int w, int h) : surface(s) {
        if (!surface)
            return;
        SDL_GetClipRect(surface, &saved);
        const long long x0 = std::max<long long>(x, saved.x);
        const long long y0 = std::max<long long>(y, saved.y);
        const long long x1 = std::min<long long>(static_cast<long long>(x) + w, saved.x + saved.w);
        const long long y1 = std::min<long long>(static_cast<long long>(y) + h, saved.y + saved.h);
        // An empty rectangle clips everything away.
        SDL_Rect narrowed;
        narrowed.x = static_cast<Sint16>(x0);
        narrowed.y = static_cast<Sint16>(y0);
        narrowed.w = static_cast<Uint16>(x1 > x0 ? x1 - x0 : 0);
        narrowed.h = static_cast<Uint16>(y1 > y0 ? y1 - y0 : 0);
        SDL_SetClipRect(surface, &narrowed);
    }
    ~clip_scope() {
        if (surface)
            SDL_SetClipRect(surface, &saved);
    }
    clip_scope(const clip_scope&) = delete;
    clip_scope& operator=(const clip_scope&) = delete;

private:
    SDL_Surface* surface;
    SDL_Rect saved = {0, 0, 0, 0};
};
