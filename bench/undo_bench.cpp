// Undo and redo on a 1024x1024 map against writing the same changes straight
// into the map, measured in the same run: one 5x5 stroke of about 200 changed
// tiles, and 10,000 single-tile steps; the history's heap per changed tile;
// and the pause of starting an autosave (the snapshot the worker writes from)
// against copying the map's grids into place, with the write it takes off the
// main thread.
#include "bench_timing.hpp"
#include "edit/autosave.hpp"
#include "edit/edit_history.hpp"
#include "numbered_terrains.hpp"
#include "persist/map_files.hpp"
#include "scratch_cwd.hpp"
#include "world/map.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {

using bench::bench_clock;
using bench::seconds_since;

const int side = 1024;

resource_configuration terrain_table() {
    return bench::numbered_terrains({class_ocean, class_sea, class_land, class_land, class_hills});
}

resource_map resource_table() {
    resource_map rm;
    rm[1].resource_name = "Wheat";
    rm[1].allowed_terrain[0] = 3; // terrain 2
    return rm;
}

// Land with wheat here and there, so that painting also removes resources.
map land_map() {
    map m(side, side, terrain_table(), resource_table());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            m.set_terrain(x, y, (x / 64 + y / 64) % 3 == 0 ? 0 : 2);
            if ((x * 7 + y * 13) % 17 == 0 && m.get_terrain(x, y) == 2)
                m.set_resource(x, y, 1);
        }
    return m;
}

// The changes written directly: backwards (as undo does), then forwards.
void write_directly(map& m, const map_changes& changes) {
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
        write_change(m, *it, it->after, it->before);
    for (const map_change& c : changes)
        write_change(m, c, c.before, c.after);
}

std::size_t heap_in_use() {
    return mallinfo2().uordblks;
}

// Undoing and redoing `steps` steps against writing all their changes
// backwards and forwards.
void undo_redo_bench(benchmark::State& state, map& m, edit_history& h, std::size_t steps,
                     const map_changes& all) {
    double undoing = 0, floor = 0;
    for (auto _ : state) {
        auto start = bench_clock::now();
        for (std::size_t i = 0; i < steps; ++i)
            h.undo(m);
        for (std::size_t i = 0; i < steps; ++i)
            h.redo(m);
        undoing += seconds_since(start);
        start = bench_clock::now();
        write_directly(m, all);
        floor += seconds_since(start);
        benchmark::DoNotOptimize(m.terrain.data.get());
    }
    const double n = double(state.iterations());
    state.counters["undo_redo_us"] = 1e6 * undoing / n;
    state.counters["direct_us"] = 1e6 * floor / n;
    state.counters["ratio"] = undoing / floor;
    state.counters["changes"] = double(all.size());
}

void stroke_undo_redo(benchmark::State& state) {
    map m = land_map();
    edit_history h;
    // A drag with the 5x5 brush across an ocean block and its shore.
    map_changes all;
    for (int x = 40; all.size() < 200; ++x) {
        const map_changes c = paint_terrain(m, x, 100, 3, 5, false);
        all.insert(all.end(), c.begin(), c.end());
        h.record(c);
    }
    h.commit();
    undo_redo_bench(state, m, h, 1, all);
}

void single_tile_steps(benchmark::State& state) {
    map m = land_map();
    const std::size_t before = heap_in_use();
    edit_history h;
    map_changes all;
    for (int i = 0; all.size() < 10000; ++i) {
        const map_changes c = place_river(m, 64 + i % 896, 64 + i / 896);
        if (c.empty())
            continue;
        all.insert(all.end(), c.begin(), c.end());
        h.record(c);
        h.commit();
    }
    const std::size_t held = heap_in_use() - before - all.capacity() * sizeof(map_change);
    const std::size_t steps = h.undo_steps();
    undo_redo_bench(state, m, h, steps, all);
    state.counters["steps"] = double(steps);
    state.counters["heap_bytes_per_tile"] = double(held) / double(all.size());
    state.counters["counted_bytes_per_tile"] = double(h.bytes()) / double(all.size());
}

// Undoing and redoing a whole-map step (a new or loaded map, a generated one)
// on 1024x1024 against swapping the two maps, the least such a step can do.
void whole_map_undo_redo(benchmark::State& state) {
    map m = land_map();
    map other = land_map();
    other.set_terrain(0, 0, 4);
    edit_history h;
    h.record_replacement(other, m);
    double undoing = 0, floor = 0, worst = 0;
    for (auto _ : state) {
        auto start = bench_clock::now();
        h.undo(m);
        h.redo(m);
        const double s = seconds_since(start);
        undoing += s;
        worst = std::max(worst, s);
        start = bench_clock::now();
        std::swap(m, other);
        std::swap(m, other);
        floor += seconds_since(start);
        benchmark::DoNotOptimize(m.terrain.data.get());
    }
    const double n = double(state.iterations());
    state.counters["undo_redo_ms"] = 1e3 * undoing / n;
    state.counters["worst_ms"] = 1e3 * worst;
    state.counters["swap_ms"] = 1e3 * floor / n;
    state.counters["ratio"] = undoing / floor;
}

// The copy of the grids a recovery copy needs (the editor's map has no units
// or cities) into grids already allocated: the least a snapshot costs.
void copy_grids(const map& from, map& to) {
    std::copy_n(from.terrain.data.get(), from.terrain.cells(), to.terrain.data.get());
    std::copy_n(from.land_map.data.get(), from.land_map.cells(), to.land_map.data.get());
    std::copy_n(from.improv_map.data.get(), from.improv_map.cells(), to.improv_map.data.get());
    std::copy_n(from.res_map.data.get(), from.res_map.cells(), to.res_map.data.get());
    std::copy_n(from.river.data.get(), from.river.cells(), to.river.data.get());
}

// Starting a write: the first one of a session allocates its snapshot, the
// later ones copy into it.
void autosave_pause(benchmark::State& state) {
    scratch_cwd cwd;
    const map m = land_map();
    map copy = m;
    double first = 0, pause = 0, floor = 0, writing = 0;
    std::uint64_t step = 0;
    for (auto _ : state) {
        autosave a;
        for (int write = 0; write < 2; ++write) {
            ++step;
            const std::uint32_t now = 2 * write * recovery_schedule::longest_ms;
            a.poll(m, "bench", step, true, now);
            auto start = bench_clock::now();
            a.poll(m, "bench", step, true, now + recovery_schedule::longest_ms);
            (write == 0 ? first : pause) += seconds_since(start);
            start = bench_clock::now();
            a.finish();
            writing += seconds_since(start) / 2;
        }
        auto start = bench_clock::now();
        copy_grids(m, copy);
        floor += seconds_since(start);
        benchmark::DoNotOptimize(copy.terrain.data.get());
        if (a.copy_path().empty())
            state.SkipWithError("the recovery copy was not written");
    }
    const double n = double(state.iterations());
    state.counters["first_pause_ms"] = 1e3 * first / n;
    state.counters["pause_ms"] = 1e3 * pause / n;
    state.counters["grid_copy_ms"] = 1e3 * floor / n;
    state.counters["ratio"] = pause / floor;
    state.counters["background_write_ms"] = 1e3 * writing / n;
}

} // namespace

BENCHMARK(stroke_undo_redo)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(single_tile_steps)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(whole_map_undo_redo)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(autosave_pause)->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK_MAIN();
