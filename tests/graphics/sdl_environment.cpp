// SDL, SDL_image and SDL_ttf started once for the graphics test program.
#include "sdl_environment.hpp"

#include "sdl_test_env.hpp"

namespace graphics_test {

namespace {

// 64 x 64 is enough: the tests draw on their own surfaces, the video mode is
// needed for display-format conversions.
tess_test::sdl_test_env* const sdl =
    tess_test::add_sdl_test_env({64, 64, SDL_SWSURFACE, /*images=*/true, /*font=*/true});

} // namespace

TTF_Font* font() {
    return sdl->font();
}

SDL_Surface* make_surface(int w, int h, int bpp, bool red_low) {
    switch (bpp) {
    case 8: {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8, 0, 0, 0, 0);
        // A palette with exact entries for the colours the tests use.
        SDL_Color colours[256];
        for (int i = 0; i < 256; ++i) {
            colours[i].r = static_cast<Uint8>((i & 7) * 255 / 7);
            colours[i].g = static_cast<Uint8>(((i >> 3) & 7) * 255 / 7);
            colours[i].b = static_cast<Uint8>((i >> 6) * 85);
            colours[i].unused = 0;
        }
        SDL_SetColors(s, colours, 0, 256);
        return s;
    }
    case 16:
        return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xf800, 0x07e0, 0x001f, 0);
    case 24:
        return red_low
                   ? SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0x0000ff, 0x00ff00, 0xff0000, 0)
                   : SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xff0000, 0x00ff00, 0x0000ff, 0);
    default:
        return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0);
    }
}

SDL_Surface* make_rgba_surface(int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, w, h, 32, 0x00ff0000, 0x0000ff00,
                                0x000000ff, 0xff000000);
}

std::string data_dir() {
    return TESS_DATA_DIR;
}

} // namespace graphics_test
