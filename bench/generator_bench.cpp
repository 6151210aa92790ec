// Cost of the random map generator at three sizes, against the floor of one breadth-first
// distance-to-water pass over the same generated map, measured in the same run.
#include "rules/rule_readers.hpp"
#include "world/map.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

struct default_tables {
    resource_configuration terrain;
    resource_map resources;
    default_tables() {
        const std::string dir = std::string(TESS_DATA_DIR) + "/rulesets/default/rules";
        terrain = read_terrain_file(dir + "/terrain.txt");
        resources = read_resource_file(dir + "/resources.txt");
    }
};

const default_tables& tables() {
    static const default_tables t;
    return t;
}

map generated(int w, int h) {
    map m(w, h, tables().terrain, tables().resources);
    std::srand(1);
    m.generate_terrain();
    return m;
}

// The floor: Chebyshev distance to the nearest water for every tile, one multi-source
// breadth-first pass (eight neighbours, wrapping columns).
long bfs_distance_pass(const map& m) {
    const int w = m.size_x(), h = m.size_y();
    std::vector<int> dist(std::size_t(w) * h, -1);
    std::deque<int> queue;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (m.resconf.is_water(m.get_terrain(x, y))) {
                dist[x + y * w] = 0;
                queue.push_back(x + y * w);
            }
    long sum = 0;
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int x = i % w, y = i / w;
        sum += dist[i];
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const int nx = m.wrap_x(x + dx), ny = y + dy;
                if (ny < 0 || ny >= h || nx < 0 || nx >= w)
                    continue;
                int& d = dist[nx + ny * w];
                if (d < 0) {
                    d = dist[i] + 1;
                    queue.push_back(nx + ny * w);
                }
            }
    }
    return sum;
}

double seconds_of_floor(const map& m) {
    const int reps = 20;
    auto start = std::chrono::steady_clock::now();
    long sink = 0;
    for (int i = 0; i < reps; ++i)
        sink += bfs_distance_pass(m);
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
}

void generate_terrain(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    const double floor = seconds_of_floor(generated(w, h));
    double total = 0;
    long iterations = 0;
    for (auto _ : state) {
        map m(w, h, tables().terrain, tables().resources);
        std::srand(1);
        auto start = std::chrono::steady_clock::now();
        m.generate_terrain();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++iterations;
        benchmark::DoNotOptimize(m.terrain.data.get());
    }
    state.counters["tiles"] = double(w) * h;
    state.counters["us_per_tile"] = total / iterations / (double(w) * h) * 1e6;
    state.counters["x_floor"] = total / iterations / floor;
}
BENCHMARK(generate_terrain)
    ->Args({80, 60})
    ->Args({256, 256})
    ->Args({512, 512})
    ->Unit(benchmark::kMillisecond);

void bfs_floor(benchmark::State& state) {
    const map m = generated(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bfs_distance_pass(m));
}
BENCHMARK(bfs_floor)
    ->Args({80, 60})
    ->Args({256, 256})
    ->Args({512, 512})
    ->Unit(benchmark::kMillisecond);

// The distance of every land tile of a generated map, searched one by one as the
// generator's climate step does (without its cache).
void distance_to_sea_all_land(benchmark::State& state) {
    const map m = generated(int(state.range(0)), int(state.range(1)));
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
