// The screen of the benchmarks that draw editor frames: SDL's video (the dummy
// driver unless SDL_VIDEODRIVER names another, x11 under Xvfb say) and SDL_ttf
// started once from the data folder, and a 1024 x 768 screen.
// Header-only: every .cpp file of bench/ is a benchmark program of its own.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdlib>
#include <unistd.h>

namespace bench {

// The screen opened on the first call; null when any of it failed.
inline SDL_Surface* start_screen() {
    static SDL_Surface* const screen = [] {
        SDL_Surface* opened = nullptr;
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (chdir(TESS_DATA_DIR) != 0 || SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
            return opened;
        // SDL 1.2 now and then fails to open an X display: try again.
        for (int attempt = 0; attempt < 5 && !opened; ++attempt)
            opened = SDL_SetVideoMode(1024, 768, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
        return opened;
    }();
    return screen;
}

} // namespace bench
