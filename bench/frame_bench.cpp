// One full editor frame on a busy 80 x 60 map (varied terrain, rivers, roads,
// resources, borders, 20 labelled cities and 60 units in view), and one at
// each zoom level on a busy 1024 x 1024 map, each reported as a ratio to the
// floor measured in the same run: filling the sidebar black, the visible map
// area with as many pre-scaled opaque tiles as the frame shows (at 32 pixels
// 28 x 24 of them) and the flip; the zoom levels on a 1920 x 1080 screen too. Also the start-up to
// the first frame. Runs on SDL's dummy video driver from the data directory, or on the driver that
// SDL_VIDEODRIVER names (x11 under Xvfb, say).
#include "app/startup.hpp"
#include "bench_screen.hpp"
#include "bench_timing.hpp"
#include "busy_world.hpp"
#include "editor/editorgui.hpp"
#include "graphics/draw.hpp"
#include "graphics/font_file.hpp"
#include "graphics/tile_writer.hpp"
#include "world/map.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::interleaved_ratio;

SDL_Surface* screen = nullptr;

// The 1920 x 1080 benchmark sets a mode of its own and then this one again.
bool start_sdl() {
    static bool started = false;
    if (!started) {
        started = true;
        screen = bench::start_screen();
    }
    return screen != nullptr;
}

TTF_Font* open_font() {
    return TTF_OpenFont(font_file().c_str(), 12);
}

// The floor: the 128-pixel sidebar filled black, the visible map area right of
// it covered with opaque tiles of the frame's size, and the flip. Tiles past the
// screen's edge are not blitted. The tile has the format that SDL copies
// fastest onto the screen (create_copy_surface_like: faster than the screen's
// own format, which SDL copies with cache-bypassing stores).
struct floor_frame {
    SDL_Surface* tile; // kinds tiles, one above the other
    int size;
    int kinds;
    bool copies = false; // the tiles copied into the screen's pixels (tile_writer), not blitted
    tile_writer writer;
    explicit floor_frame(int tile_size = 32, int tile_kinds = 1)
        : size(tile_size), kinds(std::max(tile_kinds, 1)) {
        tile = create_copy_surface_like(screen, size, size * kinds);
        for (int k = 0; k < kinds; ++k) {
            SDL_Rect r = {0, Sint16(k * size), Uint16(size), Uint16(size)};
            SDL_FillRect(tile, &r, SDL_MapRGB(tile->format, 40, Uint8(120 + k), 60));
        }
    }
    // The kind of tile shown at (col, row): spread over the kinds as a map's tiles are.
    SDL_Rect kind_at(int col, int row) const {
        const unsigned k = (unsigned(col) * 2654435761u ^ unsigned(row) * 40503u) % unsigned(kinds);
        return SDL_Rect{0, Sint16(int(k) * size), Uint16(size), Uint16(size)};
    }
    ~floor_frame() { SDL_FreeSurface(tile); }
    int cols() const { return (screen->w - 128 + size - 1) / size; }
    int rows() const { return (screen->h + size - 1) / size; }
    void run() {
        // What the frame fills: the sidebar, black.
        SDL_Rect sidebar = {0, 0, 128, Uint16(screen->h)};
        SDL_FillRect(screen, &sidebar, 0);
        if (copies && writer.prepare(screen, cols() * size, size)) {
            for (int row = 0; row < rows(); ++row) {
                writer.move_to(128, row * size);
                for (int col = 0; col < cols(); ++col)
                    writer.copy(tile, kind_at(col, row), col * size);
            }
            SDL_Flip(screen);
            return;
        }
        for (int row = 0; row < rows(); ++row)
            for (int col = 0; col < cols(); ++col) {
                SDL_Rect r;
                r.x = Sint16(128 + col * size);
                r.y = Sint16(row * size);
                r.w = r.h = 0;
                SDL_BlitSurface(tile, nullptr, screen, &r);
            }
        SDL_Flip(screen);
    }
};

void BM_visible_tiles_floor(benchmark::State& state) {
    if (!start_sdl()) {
        state.SkipWithError("SDL did not start");
        return;
    }
    floor_frame f;
    for (auto _ : state)
        f.run();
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
    // Its parts against the same floor: the map area alone, the sidebar.
    editor_window& ed = s.view->editor;
    state.counters["x_map"] = interleaved_ratio(
        [&] { ed.renderer.draw(screen, *s.world, *s.game, *ed.resources, ed.view(), ed.sight()); },
        [&] { f.run(); });
    state.counters["x_side"] = interleaved_ratio([&] { ed.draw_sidebar(); }, [&] { f.run(); });
}

// A full frame at zoom level state.range(0) on a busy 1024 x 1024 map: the
// ground of paint_busy_ground everywhere, a city every 12 tiles and a unit
// beside each over the tiles that the smallest level shows (224 x 192 on a
// 1024 x 768 screen), and the start positions in view. The floor blits as
// many opaque tiles of the level's size as the frame shows; two more copy
// them with the renderer's row copies (one tile, and as many different ones
// as the frame composed).
void zoom_frame(benchmark::State& state) {
    const int size = int(state.range(0));
    editor_session s(screen, open_font(), "default");
    s.world->resize(1024, 1024);
    bench::paint_busy_ground(*s.world);
    const int cols = (screen->w - 128) / 4, rows = screen->h / 4;
    bench::found_cities(s, cols, rows, 12, 12, (cols / 12 + 1) * (rows / 12 + 1), true);
    const auto& civs = s.game->civs;
    for (std::size_t i = 0; i < civs.size(); ++i)
        s.world->set_civ_start_position(coord(5 + int(i) * 7, 20), int(i));
    editor_window& ed = s.view->editor;
    ed.set_zoom(size, 0, 0);
    ed.view_x = 0;
    ed.view_y = 0;
    for (int i = 0; i < 10; ++i)
        s.view->draw();
    if (const char* shot = std::getenv("FRAME_BENCH_SHOT")) {
        const std::string file = std::string(shot) + "." + std::to_string(size) + ".bmp";
        SDL_SaveBMP(screen, file.c_str());
    }
    for (auto _ : state)
        s.view->draw();
    floor_frame f(size);
    state.counters["tiles"] = f.cols() * f.rows();
    state.counters["x_floor"] = interleaved_ratio([&] { s.view->draw(); }, [&] { f.run(); });
    // Its parts against the same floor: the map area alone, the sidebar.
    state.counters["x_map"] = interleaved_ratio(
        [&] { ed.renderer.draw(screen, *s.world, *s.game, *ed.resources, ed.view(), ed.sight()); },
        [&] { f.run(); });
    state.counters["x_side"] = interleaved_ratio([&] { ed.draw_sidebar(); }, [&] { f.run(); });
    // Against a floor that copies its one tile the way the frame copies its
    // composed ones, with plain row copies into the screen; and one that copies
    // as many different tiles as the frame composed, read from memory as the
    // frame reads its composed tiles.
    floor_frame copied(size);
    copied.copies = true;
    state.counters["x_copy_floor"] =
        interleaved_ratio([&] { s.view->draw(); }, [&] { copied.run(); });
    const int kinds = int(ed.renderer.grounds.size());
    floor_frame kinds_copied(size, kinds);
    kinds_copied.copies = true;
    state.counters["ground_kinds"] = kinds;
    state.counters["x_kinds_copy_floor"] =
        interleaved_ratio([&] { s.view->draw(); }, [&] { kinds_copied.run(); });
    // The same with the view a column further on every other frame, as while
    // scrolling: no tile is where it was in the frame before.
    int shift = 0;
    state.counters["x_moved_kinds_copy_floor"] = interleaved_ratio(
        [&] {
            shift ^= 1;
            ed.view_x = shift;
            s.view->draw();
        },
        [&] { kinds_copied.run(); });
    ed.view_x = 0;
}

void BM_zoom_frame(benchmark::State& state) {
    if (!start_sdl()) {
        state.SkipWithError("SDL did not start");
        return;
    }
    zoom_frame(state);
}

// The same on a 1920 x 1080 window, the editor's screen resized.
void BM_zoom_frame_1920x1080(benchmark::State& state) {
    if (!start_sdl()) {
        state.SkipWithError("SDL did not start");
        return;
    }
    const Uint32 flags = SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_RESIZABLE;
    screen = SDL_SetVideoMode(1920, 1080, 32, flags);
    if (screen)
        zoom_frame(state);
    else
        state.SkipWithError("no 1920 x 1080 video mode");
    screen = SDL_SetVideoMode(1024, 768, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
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

BENCHMARK(BM_visible_tiles_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_editor_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_zoom_frame)->Arg(32)->Arg(16)->Arg(8)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_zoom_frame_1920x1080)->Arg(32)->Arg(16)->Arg(8)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_startup_to_first_frame)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
