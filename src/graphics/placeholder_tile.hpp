// The stand-in for an image that is missing or did not load: a magenta and
// black checkerboard that nobody takes for real terrain.
#pragma once

#include "world/color.hpp"

#include <SDL.h>

extern const color placeholder_light; // magenta
extern const color placeholder_dark;  // black
constexpr int placeholder_square = 8; // side of one square, in pixels

// Whether pixel (x, y) of a placeholder, counted from its corner, is light.
inline bool placeholder_light_at(int x, int y) {
    return (x / placeholder_square + y / placeholder_square) % 2 == 0;
}

// An opaque w by h placeholder in the pixel format of `like`; null when SDL
// cannot make it.
SDL_Surface* make_placeholder_tile(const SDL_Surface* like, int w, int h);
