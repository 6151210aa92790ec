// SDL, SDL_image and SDL_ttf started once for the graphics test program.
#include "sdl_environment.hpp"

#include <SDL_image.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace graphics_test {

namespace {

TTF_Font* the_font = nullptr;

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

class sdl_environment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(64, 64, 32, SDL_SWSURFACE), nullptr) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG);
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        std::string path = data_dir() + "/gfx/DejaVuSans.ttf";
        if (!exists(path))
            path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        the_font = TTF_OpenFont(path.c_str(), 12);
        ASSERT_NE(the_font, nullptr) << TTF_GetError();
    }
    void TearDown() override {
        TTF_CloseFont(the_font);
        the_font = nullptr;
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

const ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new sdl_environment);

} // namespace

TTF_Font* font() {
    return the_font;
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
