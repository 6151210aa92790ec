// The play-test's territory over the map, at each zoom level on a 1024 x 1024 map whose land
// is owned in patches of eight civilizations with a city every 12 tiles: the overlay alone
// against its floor, one blended blit of the whole map area (every pixel tinted once, the
// cheapest real way to tint what the view shows), and the whole frame with the overlay against
// the frame without it. Runs on SDL's dummy video driver from the data directory.
#include "app/startup.hpp"
#include "bench_screen.hpp"
#include "bench_timing.hpp"
#include "busy_world.hpp"
#include "editor/editorgui.hpp"
#include "graphics/draw.hpp"
#include "graphics/font_file.hpp"
#include "world/map.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

SDL_Surface* screen = nullptr;

bool start_sdl() {
    static bool started = false;
    if (!started) {
        started = true;
        screen = bench::start_screen();
    }
    return screen != nullptr;
}

using bench::interleaved_ratio;

// Land owned in patches a few tiles across, by civilizations 0 to 7; a city every 12 tiles.
playtest_run_result patched_territory(const map& m) {
    playtest_run_result r;
    r.territory.owners = buf2d<int>(m.size_x(), m.size_y(), -1);
    for (int y = 0; y < m.size_y(); ++y)
        for (int x = 0; x < m.size_x(); ++x)
            if (!m.resconf.is_water(m.get_terrain(x, y)))
                r.territory.owners.set(x, y, (x / 5 + y / 4 * 3) % 8);
    for (int y = 0; y < m.size_y(); y += 12)
        for (int x = 0; x < m.size_x(); x += 12)
            r.territory.cities.push_back(playtest_city_mark{coord(x, y), (x + y) % 8, 3});
    for (int c = 0; c < 8; ++c) {
        playtest_civ_summary s;
        s.civ = c;
        s.col = color(30 * c, 255 - 30 * c, 120);
        r.summary.civs.push_back(s);
    }
    return r;
}

void BM_territory_overlay(benchmark::State& state) {
    if (!start_sdl()) {
        state.SkipWithError("SDL did not start");
        return;
    }
    const int size = int(state.range(0));
    editor_session s(screen, TTF_OpenFont(font_file().c_str(), 12), "default");
    s.world->resize(1024, 1024);
    bench::paint_busy_ground(*s.world);
    editor_window& ed = s.view->editor;
    ed.set_zoom(size, 0, 0);
    ed.view_x = 0;
    ed.view_y = 0;
    ed.playtest_result = std::make_unique<playtest_run_result>(patched_territory(*s.world));
    ed.territory_shown = true;
    for (int i = 0; i < 5; ++i)
        s.view->draw();
    for (auto _ : state)
        ed.draw_territory();
    // The floor: the map area tinted by one blended blit.
    const render_view v = ed.view();
    SDL_Surface* tint = create_surface_like(screen, v.width, v.height);
    SDL_FillRect(tint, nullptr, SDL_MapRGB(tint->format, 200, 40, 40));
    SDL_SetAlpha(tint, SDL_SRCALPHA, territory_overlay::tint_alpha);
    auto floor = [&] {
        SDL_Rect to = {Sint16(v.left), Sint16(v.top), 0, 0};
        SDL_BlitSurface(tint, nullptr, screen, &to);
    };
    state.counters["x_floor"] = interleaved_ratio([&] { ed.draw_territory(); }, floor);
    auto frame = [&] { s.view->draw(); };
    const double with = interleaved_ratio(frame, floor);
    ed.territory_shown = false;
    const double without = interleaved_ratio(frame, floor);
    state.counters["x_frame"] = with / without;
    SDL_FreeSurface(tint);
}

} // namespace

BENCHMARK(BM_territory_overlay)->Arg(32)->Arg(16)->Arg(8)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
