// A fill of a 1024x1024 region of one terrain through the document (the
// region found, every tile painted by the brush's rules, the step recorded
// for undo and told to the listeners) against the floor of a plain loop that
// sets the same tiles to the same terrain, measured in the same run; and the
// two parts of the fill on their own: finding the region, painting it.
#include "bench_timing.hpp"
#include "edit/fill_region.hpp"
#include "edit/map_document.hpp"
#include "edit/paint_targets.hpp"
#include "small_world_tables.hpp"
#include "world/map.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using bench::bench_clock;
using bench::seconds_since;
using namespace edit_test;

const int side = 1024;

map grass_map() {
    map m(side, side, terrain_table(), resource_table());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            m.set_terrain(x, y, grass);
    return m;
}

void fill_whole_region(benchmark::State& state) {
    map m = grass_map();
    map_document doc(m);
    std::size_t noted = 0;
    doc.listen([&noted](const change_note& n) { noted += n.tiles.size(); });
    const tool_entry& terrain = *find_tool(tool_terrain);
    const tool_settings hills_paint{hills, 1, false};
    double filling = 0, floor = 0, searching = 0, painting = 0;
    for (auto _ : state) {
        auto start = bench_clock::now();
        const change_note note = doc.apply_step([&](map& w) {
            const auto search = bench_clock::now();
            const std::vector<coord> region =
                fill_targets(w, terrain, false, hills_paint, coord(5, 5), false);
            searching += seconds_since(search);
            const auto paint = bench_clock::now();
            map_changes changes = paint_targets(w, region, terrain, false, hills_paint);
            painting += seconds_since(paint);
            return changes;
        });
        filling += seconds_since(start);
        if (note.tiles.size() < std::size_t(side) * side)
            state.SkipWithError("the fill missed tiles");
        doc.undo();
        // The floor: the same tiles set to the same terrain, and back.
        start = bench_clock::now();
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                m.set_terrain(x, y, hills);
        floor += seconds_since(start);
        benchmark::DoNotOptimize(m.terrain.data.get());
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                m.set_terrain(x, y, grass);
    }
    const double n = double(state.iterations());
    state.counters["fill_ms"] = 1e3 * filling / n;
    state.counters["search_ms"] = 1e3 * searching / n;
    state.counters["paint_ms"] = 1e3 * painting / n;
    state.counters["loop_ms"] = 1e3 * floor / n;
    state.counters["ratio"] = filling / floor;
    benchmark::DoNotOptimize(noted);
}

} // namespace

BENCHMARK(fill_whole_region)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
