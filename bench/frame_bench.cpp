// One full editor frame on a busy 80 x 60 map (varied terrain, rivers, roads,
// resources, borders, 20 labelled cities and 60 units in view), reported as a
// ratio to the floor measured in the same run: filling the screen and
// blitting 768 opaque 32 x 32 tiles. Also the start-up to the first frame.
// Runs on SDL's dummy video driver from the data directory.
#include "app/startup.hpp"
#include "busy_world.hpp"
#include "editor/editorgui.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

SDL_Surface* screen = nullptr;

bool start_sdl() {
    static bool started = false;
    if (started)
        return screen != nullptr;
    started = true;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (chdir(TESS_DATA_DIR) != 0 || SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
        return false;
    screen = SDL_SetVideoMode(1024, 768, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    return screen != nullptr;
}

TTF_Font* open_font() {
    return TTF_OpenFont("./gfx/DejaVuSans.ttf", 12);
}

// The floor: a screen fill, 768 opaque tile blits and the flip.
struct floor_frame {
    SDL_Surface* tile;
    floor_frame() {
        SDL_Surface* raw =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 32, 32, 32, 0xff0000, 0xff00, 0xff, 0);
        SDL_FillRect(raw, nullptr, SDL_MapRGB(raw->format, 40, 120, 60));
        tile = SDL_DisplayFormat(raw);
        SDL_FreeSurface(raw);
    }
    ~floor_frame() { SDL_FreeSurface(tile); }
    void run() {
        SDL_FillRect(screen, nullptr, 0);
        for (int row = 0; row < 24; ++row)
            for (int col = 0; col < 32; ++col) {
                SDL_Rect r;
                r.x = Sint16(128 + col * 32);
                r.y = Sint16(row * 32);
                r.w = r.h = 0;
                SDL_BlitSurface(tile, nullptr, screen, &r);
            }
        SDL_Flip(screen);
    }
};

void BM_fill_and_blit_floor(benchmark::State& state) {
    if (!start_sdl()) {
        state.SkipWithError("SDL did not start");
        return;
    }
    floor_frame f;
    for (auto _ : state)
        f.run();
}

// The best of many short batches of each, taken in turns, so that load from
// other processes hits both sides of the ratio alike.
template <class A, class B> double interleaved_ratio(A a, B b) {
    const int rounds = 40, batch = 8;
    double best_a = 1e18, best_b = 1e18;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < batch; ++i)
            a();
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < batch; ++i)
            b();
        auto t2 = std::chrono::steady_clock::now();
        best_a = std::min(best_a, std::chrono::duration<double, std::nano>(t1 - t0).count());
        best_b = std::min(best_b, std::chrono::duration<double, std::nano>(t2 - t1).count());
    }
    return best_a / best_b;
}

void BM_editor_frame(benchmark::State& state) {
    if (!start_sdl()) {
        state.SkipWithError("SDL did not start");
        return;
    }
    editor_session s(screen, open_font(), "default");
    bench::populate(s);
    for (int i = 0; i < 5; ++i)
        s.view->draw();
    // FRAME_BENCH_SHOT=file.bmp keeps a picture of the measured frame.
    if (const char* shot = std::getenv("FRAME_BENCH_SHOT"))
        SDL_SaveBMP(screen, shot);
    for (auto _ : state)
        s.view->draw();
    floor_frame f;
    state.counters["x_floor"] = interleaved_ratio([&] { s.view->draw(); }, [&] { f.run(); });
}

void BM_startup_to_first_frame(benchmark::State& state) {
    if (!start_sdl()) {
        state.SkipWithError("SDL did not start");
        return;
    }
    for (auto _ : state) {
        editor_session s(screen, open_font(), "default");
        s.view->draw();
    }
}

} // namespace

BENCHMARK(BM_fill_and_blit_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_editor_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_startup_to_first_frame)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
