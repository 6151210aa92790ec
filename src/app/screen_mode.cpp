// Setting the editor's video modes.
#include "app/screen_mode.hpp"

#include <algorithm>
#include <cstdio>

namespace {

const Uint32 window_flags = SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_RESIZABLE;

// One side of the first window: capped by the desktop's when that is known.
int start_side(int wanted, int desktop, int minimum) {
    // The minimum is applied last and so wins over a small desktop: 1600 wanted on an 800 wide
    // desktop is capped to 800, then raised to 1024.
    return std::max(desktop > 0 ? std::min(wanted, desktop) : wanted, minimum);
}

} // namespace

void start_window_size(int& width, int& height, int desktop_w, int desktop_h) {
    width = start_side(width, desktop_w, screen_mode::min_width);
    height = start_side(height, desktop_h, screen_mode::min_height);
}

screen_mode::screen_mode(int width, int height) {
    // Before the first video mode, SDL's current size is the desktop's.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    const int known_w = info ? info->current_w : 0, known_h = info ? info->current_h : 0;
    start_window_size(width, height, known_w, known_h);
    win_w = width;
    win_h = height;
    // An unknown side is 0 here, so full screen then falls back to the minimum, 1024 by 768.
    desktop_w = std::max(known_w, min_width);
    desktop_h = std::max(known_h, min_height);
}

SDL_Surface* screen_mode::set(int width, int height, bool full_screen) {
    SDL_Surface* s = SDL_SetVideoMode(width, height, 32,
                                      full_screen ? window_flags | SDL_FULLSCREEN : window_flags);
    if (!s)
        std::fprintf(stderr, "Unable to set %dx%d video: %s\n", width, height, SDL_GetError());
    return s;
}

SDL_Surface* screen_mode::open() {
    return set(win_w, win_h, false);
}

SDL_Surface* screen_mode::resize(int width, int height) {
    // In full screen the stored window size stays untouched, since toggle_fullscreen needs it for
    // the way back.
    if (full)
        return SDL_GetVideoSurface();
    const int w = std::max(width, min_width), h = std::max(height, min_height);
    // The new size is stored only once its mode is set; after a failure win_w and win_h still hold
    // the old size for the second try.
    if (SDL_Surface* s = set(w, h, false)) {
        win_w = w;
        win_h = h;
        return s;
    }
    return set(win_w, win_h, false);
}

SDL_Surface* screen_mode::toggle_fullscreen() {
    // The flag flips only on success, so after a failure it still names the mode to set again
    // below.
    if (SDL_Surface* s = full ? set(win_w, win_h, false) : set(desktop_w, desktop_h, true)) {
        full = !full;
        return s;
    }
    return full ? set(desktop_w, desktop_h, true) : set(win_w, win_h, false);
}
