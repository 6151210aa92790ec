// SDL started once per test program that draws: the dummy video driver, a video
// mode, optionally SDL_image and the program's font. Header-only, because
// test_support.cpp is also linked into test programs without SDL.
#pragma once

#include "graphics/font_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace tess_test {

// What a test program needs started.
struct sdl_setup {
    int width = 1024;
    int height = 768;
    Uint32 video_flags = 0;
    bool images = false; // start SDL_image for PNG loading
    bool font = true;    // open the default data's DejaVu Sans at size 12
};

// Brings SDL up before the first test and down after the last one; the screen
// and the font stay valid in between.
class sdl_test_env : public ::testing::Environment {
public:
    explicit sdl_test_env(const sdl_setup& setup) : setup_(setup) {}

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        screen_ = SDL_SetVideoMode(setup_.width, setup_.height, 32, setup_.video_flags);
        ASSERT_NE(nullptr, screen_) << SDL_GetError();
        if (setup_.images)
            IMG_Init(IMG_INIT_PNG);
        ASSERT_EQ(0, TTF_Init()) << TTF_GetError();
        if (setup_.font) {
            font_ = TTF_OpenFont(font_file().c_str(), 12);
            ASSERT_NE(nullptr, font_) << TTF_GetError();
        }
    }
    void TearDown() override {
        if (font_)
            TTF_CloseFont(font_);
        font_ = nullptr;
        screen_ = nullptr;
        TTF_Quit();
        if (setup_.images)
            IMG_Quit();
        SDL_Quit();
    }

    SDL_Surface* screen() const { return screen_; }
    TTF_Font* font() const { return font_; }

private:
    sdl_setup setup_;
    SDL_Surface* screen_ = nullptr;
    TTF_Font* font_ = nullptr;
};

// Registers the environment with GoogleTest, which owns it; meant for a
// namespace-scope initializer so it is in place before the tests run.
inline sdl_test_env* add_sdl_test_env(const sdl_setup& setup = sdl_setup()) {
    return static_cast<sdl_test_env*>(::testing::AddGlobalTestEnvironment(new sdl_test_env(setup)));
}

} // namespace tess_test
