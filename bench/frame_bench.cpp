// One full editor frame on a busy 80 x 60 map (varied terrain, rivers, roads,
// resources, borders, 20 labelled cities and 60 units in view), and one at
// each zoom level on a busy 1024 x 1024 map, each reported as a ratio to the
// floor measured in the same run: filling the visible map area with as many
// pre-scaled opaque tiles as the frame shows (at 32 pixels 28 x 24 of them)
// and the flip. Also the start-up to the first frame. Runs on SDL's dummy
// video driver from the data directory.
#include "app/startup.hpp"
#include "editor/editorgui.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "graphics/draw.hpp"
#include "world/city.hpp"
#include "world/map.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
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

// The floor: the visible map area (right of the 128-pixel sidebar) covered
// with opaque tiles of the frame's size and the flip. Tiles past the
// screen's edge are not blitted. The tile has the format that SDL copies
// fastest onto the screen (create_copy_surface_like: faster than the screen's
// own format, which SDL copies with cache-bypassing stores).
struct floor_frame {
    SDL_Surface* tile;
    int size;
    explicit floor_frame(int tile_size = 32) : size(tile_size) {
        tile = create_copy_surface_like(screen, size, size);
        SDL_FillRect(tile, nullptr, SDL_MapRGB(tile->format, 40, 120, 60));
    }
    ~floor_frame() { SDL_FreeSurface(tile); }
    int cols() const { return (screen->w - 128 + size - 1) / size; }
    int rows() const { return (screen->h + size - 1) / size; }
    void run() {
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

int terrain_count(const map& m) {
    int n = 0;
    while (n < max_terrain_types && !m.resconf.resource_name[n].empty())
        ++n;
    return n;
}

// Terrain bands, rivers, roads and irrigation, resources where allowed, over
// the whole map.
void paint_busy_ground(map& m) {
    const int terrains = terrain_count(m);
    std::srand(7);
    for (int x = 0; x < m.size_x(); ++x)
        for (int y = 0; y < m.size_y(); ++y) {
            const int t = (x / 3 + y / 4 + std::rand() % 2) % terrains;
            m.set_terrain(x, y, t);
            if (!m.resconf.is_water(t) && std::rand() % 4 == 0)
                m.set_river(x, y, true);
            if (!m.resconf.is_water(t) && std::rand() % 3 == 0)
                m.improv_map.set(x, y, improv_road | (std::rand() % 2 ? improv_irrigation : 0));
            for (const auto& r : m.rmap)
                if (r.second.allowed_on(t) && std::rand() % 5 == 0) {
                    m.set_resource(x, y, r.first);
                    break;
                }
        }
}

// Cities every `step` tiles over cols x rows from the top-left corner (they
// claim land and so draw borders), up to `limit`, and as many units between.
void found_cities(editor_session& s, int cols, int rows, int step, int limit) {
    map& m = *s.world;
    const auto& civs = s.game->civs;
    const int land = m.resconf.first_of_class(class_land);
    const int types = int(s.game->unit_confs.size());
    int cities = 0;
    for (int y = 2; y < rows && cities < limit; y += step)
        for (int x = 2; x < cols && cities < limit; x += step) {
            m.set_terrain(x, y, land);
            civilization* c = civs[std::size_t(cities) % civs.size()];
            city* built = c->found_city(x, y);
            built->city_size = 1 + cities % 7;
            if (!s.game->unit_confs.empty())
                built->production.set_unit_production(s.game->unit_confs.begin()->first);
            const int type = cities % types;
            civilization* owner = civs[std::size_t(cities + 1) % civs.size()];
            owner->add_unit(type, x + step / 2, y + step / 2, s.game->get_unit_configuration(type),
                            3);
            ++cities;
        }
}

// The 80 x 60 map: 20 cities and 60 units in the first view, a start
// position per civilization.
void populate(editor_session& s) {
    map& m = *s.world;
    paint_busy_ground(m);
    const auto& civs = s.game->civs;
    for (std::size_t i = 0; i < civs.size(); ++i)
        m.set_civ_start_position(coord(2 + int(i) * 3, 22), int(i));
    int cities = 0;
    for (int y = 2; y < 20 && cities < 20; y += 4)
        for (int x = 2; x < 26 && cities < 20; x += 6) {
            const int t = m.resconf.first_of_class(class_land);
            m.set_terrain(x, y, t);
            civilization* c = civs[std::size_t(cities) % civs.size()];
            city* built = c->found_city(x, y);
            built->city_size = 1 + cities % 7;
            if (!s.game->unit_confs.empty())
                built->production.set_unit_production(s.game->unit_confs.begin()->first);
            ++cities;
        }
    int units = 0;
    const int types = int(s.game->unit_confs.size());
    for (int y = 1; y < 23 && units < 60; y += 2)
        for (int x = 1; x < 27 && units < 60; x += 2) {
            if (m.city_on_spot(x, y))
                continue;
            const int type = units % types;
            civilization* c = civs[std::size_t(units) % civs.size()];
            c->add_unit(type, x, y, s.game->get_unit_configuration(type), 3);
            ++units;
        }
}

void BM_visible_tiles_floor(benchmark::State& state) {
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
    populate(s);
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

// A full frame at zoom level state.range(0) on a busy 1024 x 1024 map: the
// ground of paint_busy_ground everywhere, a city every 12 tiles and a unit
// beside each over the 224 x 192 tiles that the smallest level shows, and
// the start positions in view. The floor blits as many opaque tiles of the
// level's size as the frame shows.
void BM_zoom_frame(benchmark::State& state) {
    if (!start_sdl()) {
        state.SkipWithError("SDL did not start");
        return;
    }
    const int size = int(state.range(0));
    editor_session s(screen, open_font(), "default");
    s.world->resize(1024, 1024);
    paint_busy_ground(*s.world);
    found_cities(s, 224, 192, 12, 400);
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
BENCHMARK(BM_startup_to_first_frame)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
