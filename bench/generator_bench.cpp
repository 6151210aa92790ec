// Cost of the random map generator per random number it draws, at three sizes, against the
// floor of a loop that only draws the same count of numbers from rand, timed in turn with it;
// also as the fastest of each, and as the fewest user-mode cycles of each over the
// iterations, which a host that slows the machine down leaves alone: those of the
// generating thread (what it waits for) and those of every thread it ran on (its work).
#include "bench_timing.hpp"
#include "default_tables.hpp"
#include "thread_cycles.hpp"
#include "world/map.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr unsigned seed = 1;

const tess_test::default_tables& tables() {
    static const tess_test::default_tables t;
    return t;
}

using bench::seconds_since;

// How many numbers one generation draws: the position in rand's sequence of the three
// numbers that follow it.
long long draws_of_generation(int w, int h) {
    map m(w, h, tables().terrain, tables().resources);
    std::srand(seed);
    m.generate_terrain();
    const int after[3] = {std::rand(), std::rand(), std::rand()};
    std::srand(seed);
    int window[3] = {std::rand(), std::rand(), std::rand()};
    long long count = 0;
    while (window[0] != after[0] || window[1] != after[1] || window[2] != after[2]) {
        window[0] = window[1];
        window[1] = window[2];
        window[2] = std::rand();
        ++count;
    }
    return count;
}

// The floor: the same count of rand calls and nothing else; *cycles receives its cycles.
double seconds_of_draws(long long draws, const bench::thread_cycles& counter, long long* cycles) {
    std::srand(seed);
    unsigned sum = 0;
    const long long first_cycle = counter.now();
    const auto start = bench::bench_clock::now();
    for (long long i = 0; i < draws; ++i)
        sum += unsigned(std::rand());
    const double seconds = seconds_since(start);
    *cycles = counter.now() - first_cycle;
    benchmark::DoNotOptimize(sum);
    return seconds;
}

void generate_terrain(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    const long long draws = draws_of_generation(w, h);
    const bench::thread_cycles counter, all_threads(true);
    double generating = 0, drawing = 0;
    double fastest_generating = 0, fastest_drawing = 0;  // seconds
    long long fewest_generating = 0, fewest_drawing = 0; // cycles
    long long fewest_working = 0;                        // cycles of every thread
    for (auto _ : state) {
        map m(w, h, tables().terrain, tables().resources);
        std::srand(seed);
        const long long first_cycle = counter.now(), first_work_cycle = all_threads.now();
        const auto start = bench::bench_clock::now();
        m.generate_terrain();
        const double seconds = seconds_since(start);
        const long long cycles = counter.now() - first_cycle;
        const long long work_cycles = all_threads.now() - first_work_cycle;
        benchmark::DoNotOptimize(m.terrain.data.get());
        generating += seconds;
        state.SetIterationTime(seconds);
        long long floor_cycles = 0;
        const double floor_seconds = seconds_of_draws(draws, counter, &floor_cycles);
        drawing += floor_seconds;
        const bool first = fewest_generating == 0;
        fastest_generating = first ? seconds : std::min(fastest_generating, seconds);
        fastest_drawing = first ? floor_seconds : std::min(fastest_drawing, floor_seconds);
        fewest_working = first ? work_cycles : std::min(fewest_working, work_cycles);
        fewest_generating = first ? cycles : std::min(fewest_generating, cycles);
        fewest_drawing = first ? floor_cycles : std::min(fewest_drawing, floor_cycles);
    }
    const double runs = double(state.iterations());
    state.counters["draws"] = double(draws);
    state.counters["ns_per_draw"] = generating / runs / double(draws) * 1e9;
    state.counters["floor_ns_per_draw"] = drawing / runs / double(draws) * 1e9;
    state.counters["x_floor"] = generating / drawing;
    state.counters["x_floor_fastest"] = fastest_generating / fastest_drawing;
    if (counter.available() && fewest_drawing > 0) {
        state.counters["x_floor_cycles"] = double(fewest_generating) / double(fewest_drawing);
        state.counters["x_floor_work_cycles"] = double(fewest_working) / double(fewest_drawing);
    }
}
BENCHMARK(generate_terrain)
    ->Args({80, 60})
    ->Args({512, 512})
    ->Args({1024, 1024})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The distance of every land tile of a generated map, searched one by one as the map's
// distance_to_sea answers a single question.
void distance_to_sea_all_land(benchmark::State& state) {
    map m(int(state.range(0)), int(state.range(1)), tables().terrain, tables().resources);
    std::srand(seed);
    m.generate_terrain();
    for (auto _ : state) {
        long sum = 0;
        for (int y = 0; y < m.size_y(); ++y)
            for (int x = 0; x < m.size_x(); ++x)
                if (!m.resconf.is_water(m.get_terrain(x, y)))
                    sum += m.distance_to_sea(x, y);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(distance_to_sea_all_land)->Args({80, 60})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
