// Drawing primitives on SDL 1.2 surfaces: pixels, colour swaps, image loading,
// text, lines, rectangles, frames and blits. Failures print one line on stderr.
#pragma once

#include "world/color.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

// The caller locks the surface when SDL requires it; these never lock.
void sdl_put_pixel(SDL_Surface* surface, int x, int y, const color& c);
color sdl_get_pixel(SDL_Surface* surface, int x, int y);
// Replaces every opaque pixel of exactly `from` by `to`; 32-bit surfaces only.
void sdl_change_pixel_color(SDL_Surface* surface, const color& from, const color& to);

// Loads an image converted to the display format with alpha; null on failure.
SDL_Surface* sdl_load_image(const char* path);

int draw_text(SDL_Surface* surface, TTF_Font* font, const char* text, int x, int y, Uint8 r,
              Uint8 g, Uint8 b, bool centered);
int draw_line(SDL_Surface* surface, int x0, int y0, int x1, int y1, const color& c);
int draw_rect(SDL_Surface* surface, int x, int y, int w, int h, const color& c);
int draw_frame(int x, int y, int w, int h, const color& c, int thickness, SDL_Surface* surface);
int draw_image(int x, int y, SDL_Surface* image, SDL_Surface* surface);
// An opaque software surface of w by h pixels in the pixel format of `like`;
// null when like is null, a side is not positive or SDL cannot make it.
SDL_Surface* create_surface_like(const SDL_Surface* like, int w, int h);
// The same for a surface copied onto `like` many times a frame: on 32 bits
// the spare bits are an alpha channel that blits ignore. SDL copies a
// surface of exactly the target's format with cache-bypassing stores, which
// makes every later read or write of those pixels (borders, blended units,
// text) wait for memory; from this format it copies with ordinary stores,
// faster even on its own. Its own alpha (SDL_SetAlpha) has no effect.
SDL_Surface* create_copy_surface_like(const SDL_Surface* like, int w, int h);

// SDL_Flip of the screen; 1 after "Unable to flip: %s\n" when it fails, else 0.
int flip_screen(SDL_Surface* screen);
