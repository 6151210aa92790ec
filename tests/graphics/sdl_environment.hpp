// SDL start-up shared by the graphics tests: the dummy video driver with a
// 32-bit video mode (needed for display-format conversions), SDL_image and
// SDL_ttf with the program's font.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <string>

namespace graphics_test {

// The font opened once for all tests (DejaVu Sans at size 12).
TTF_Font* font();
// A new software surface of the given depth; 24-bit ones may put red in the
// low or the high byte.
SDL_Surface* make_surface(int w, int h, int bpp, bool red_low = true);
// A 32-bit surface with an alpha channel, like the images the widgets make.
SDL_Surface* make_rgba_surface(int w, int h);
// Where the default data (images, rulesets) lives.
std::string data_dir();

} // namespace graphics_test
