// The continents style against the classic generator: time on the same sizes (the classic
// generator is the floor, timed in turn in the same run), the growth from 512x512 to
// 1024x1024, the land share against the asked one, and how even the widened search's
// starts are by the checker's measure.
#include "default_tables.hpp"
#include "engine/start_balance.hpp"
#include "rules/government.hpp"
#include "rules/rule_readers.hpp"
#include "world/continents_style.hpp"
#include "world/map.hpp"
#include "world/seeded_map.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

const tess_test::default_tables& tables() {
    static const tess_test::default_tables t;
    return t;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double seconds_of_continents(int w, int h, unsigned seed) {
    map m(w, h, tables().terrain, tables().resources);
    generator_options options;
    options.style = style_continents;
    std::srand(seed);
    const auto start = std::chrono::steady_clock::now();
    generate_continents_terrain(m, options, seed);
    const double s = seconds_since(start);
    benchmark::DoNotOptimize(m.terrain.data.get());
    return s;
}

double seconds_of_classic(int w, int h, unsigned seed) {
    map m(w, h, tables().terrain, tables().resources);
    std::srand(seed);
    const auto start = std::chrono::steady_clock::now();
    m.generate_terrain();
    const double s = seconds_since(start);
    benchmark::DoNotOptimize(m.terrain.data.get());
    return s;
}

// Both generators in turn on one size; x_classic is the continents style's time over the
// classic generator's.
void continents_against_classic(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    double continents = 0, classic = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        const double c = seconds_of_continents(w, h, seed);
        state.SetIterationTime(c);
        continents += c;
        classic += seconds_of_classic(w, h, seed);
        ++seed;
    }
    state.counters["classic_ms"] = classic / double(state.iterations()) * 1e3;
    state.counters["x_classic"] = continents / classic;
}
BENCHMARK(continents_against_classic)
    ->Args({512, 512})
    ->Args({1024, 1024})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// 1024x1024 against 512x512 in turn: four times the area, so 4 for a linear cost.
void continents_growth(benchmark::State& state) {
    double small = 0, large = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        small += seconds_of_continents(512, 512, seed);
        const double l = seconds_of_continents(1024, 1024, seed);
        state.SetIterationTime(l);
        large += l;
        ++seed;
    }
    state.counters["x_512"] = large / small;
}
BENCHMARK(continents_growth)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The largest distance, in percentage points, of the land share from the asked one over
// sizes, seeds and shares.
void continents_land_share(benchmark::State& state) {
    const int sizes[][2] = {{80, 60}, {160, 100}, {256, 256}, {512, 384}, {1024, 1024}};
    double worst = 0;
    for (auto _ : state) {
        for (const auto& size : sizes)
            for (int land : {10, 30, 60, 90})
                for (unsigned seed : {1u, 2u}) {
                    map m(size[0], size[1], tables().terrain, tables().resources);
                    generator_options options;
                    options.style = style_continents;
                    options.land_percent = land;
                    std::srand(seed);
                    generate_continents_terrain(m, options, seed);
                    long long count = 0;
                    for (std::size_t i = 0; i < m.terrain.cells(); ++i)
                        count += !m.resconf.is_water(m.terrain.data[i]);
                    const double share = 100.0 * double(count) / double(m.terrain.cells());
                    worst = std::max(worst, std::fabs(share - land));
                }
    }
    state.counters["worst_points_off"] = worst;
}
BENCHMARK(continents_land_share)->Iterations(1)->Unit(benchmark::kMillisecond);

// Of 10 seeds, on how many every civilization starts where a city may be founded with the
// checker's food and production at size 8 (under the first government's cap) each within
// 25% of the best start's; and the largest spread of the two seen.
void balanced_starts(benchmark::State& state) {
    const int side = int(state.range(0));
    const generator_style style = generator_style(state.range(1));
    const government_map governments = read_government_file(
        std::string(TESS_DATA_DIR) + "/rulesets/default/rules/governments.txt");
    const government* gov = governments.empty() ? nullptr : &governments.begin()->second;
    int even = 0;
    double widest = 0;
    for (auto _ : state) {
        even = 0;
        widest = 0;
        for (unsigned seed = 1; seed <= 10; ++seed) {
            map_generation_request r;
            r.width = r.height = side;
            r.seed = seed;
            r.start_count = 8;
            r.options.style = style;
            map m;
            generate_seeded_map(r, tables().terrain, tables().resources, m);
            bool ok = m.start_positions.size() == 8;
            int food[2] = {1 << 30, 0}, prod[2] = {1 << 30, 0};
            for (const auto& s : m.start_positions) {
                ok = ok && m.can_found_city_on(s.second.x, s.second.y);
                const start_balance b = measure_start(m, s.first, s.second, gov);
                food[0] = std::min(food[0], b.grown.food);
                food[1] = std::max(food[1], b.grown.food);
                prod[0] = std::min(prod[0], b.grown.prod);
                prod[1] = std::max(prod[1], b.grown.prod);
            }
            const double spread = std::max(1 - food[0] / double(std::max(food[1], 1)),
                                           1 - prod[0] / double(std::max(prod[1], 1)));
            widest = std::max(widest, spread);
            even += ok && spread <= 0.25;
        }
    }
    state.counters["even_seeds_of_10"] = even;
    state.counters["widest_spread"] = widest;
}
BENCHMARK(balanced_starts)
    ->ArgNames({"side", "style"})
    ->Args({256, style_continents})
    ->Args({1024, style_continents})
    ->Args({256, style_classic})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
