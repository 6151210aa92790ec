// Whole-map transforms and a whole-map copy and paste on a 1024x1024 map with every layer
// filled, as plain functions and as the editor's document steps (undo and redo too), each
// against the floor of copying every layer of every tile into new grids with a
// plain per-tile loop, measured in the same run; and the heap each needs at its peak beside
// the map, as a share of the map's own heap (the target: the map and the operation together
// within twice the map's memory, under 150 ms).
#include "bench_timing.hpp"
#include "edit/map_document.hpp"
#include "edit/mirrored_edit.hpp"
#include "layered_map.hpp"
#include "numbered_terrains.hpp"
#include "world/map.hpp"
#include "world/map_region.hpp"
#include "world/map_transform.hpp"
#include "world/tile_layers.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <new>

// Every allocation of the program is counted, so that the peak heap of one operation can be
// read off.
namespace {
std::atomic<std::size_t> heap_now{0};
std::atomic<std::size_t> heap_peak{0};

void* counted(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    const std::size_t now = heap_now += malloc_usable_size(p);
    std::size_t peak = heap_peak.load();
    while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void uncounted(void* p) {
    if (p) {
        heap_now -= malloc_usable_size(p);
        std::free(p);
    }
}
} // namespace

void* operator new(std::size_t n) {
    return counted(n);
}
void* operator new[](std::size_t n) {
    return counted(n);
}
void operator delete(void* p) noexcept {
    uncounted(p);
}
void operator delete[](void* p) noexcept {
    uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    uncounted(p);
}

namespace {

using bench::bench_clock;
using bench::seconds_since;

const int side = 1024;

resource_configuration terrain_table() {
    return bench::numbered_terrains(
        {class_ocean, class_sea, class_land, class_land, class_hills, class_land});
}

// The map and the heap it holds.
struct measured_map {
    map m;
    std::size_t bytes = 0;
};

measured_map big_map() {
    measured_map out;
    const std::size_t before = heap_now;
    out.m = tess_test::layered_map(side, side, 1, terrain_table(), resource_map(), 6, 8);
    out.bytes = heap_now - before;
    return out;
}

// The floor: every layer of every tile copied into new grids, tile by tile.
tile_layers copied_tile_by_tile(const map& m) {
    tile_layers out(m.size_x(), m.size_y(), tile_values());
    const std::size_t n = m.terrain.cells();
    for (std::size_t i = 0; i < n; ++i) {
        out.terrain.data[i] = m.terrain.data[i];
        out.land_map.data[i] = m.land_map.data[i];
        out.improv_map.data[i] = m.improv_map.data[i];
        out.res_map.data[i] = m.res_map.data[i];
        out.river.data[i] = m.river.data[i];
    }
    return out;
}

// The floor once, timed.
double floor_seconds(const map& m) {
    const auto start = bench_clock::now();
    const tile_layers copy = copied_tile_by_tile(m);
    const double took = seconds_since(start);
    benchmark::DoNotOptimize(copy.terrain.data.get());
    return took;
}

// The milliseconds per run of an operation and of the floor, and their ratio.
void count_against_floor(benchmark::State& state, double took, double floor) {
    const double n = double(state.iterations());
    state.counters["ms"] = 1e3 * took / n;
    state.counters["floor_ms"] = 1e3 * floor / n;
    state.counters["ratio"] = took / floor;
}

// Times op (which may keep what it made alive in its return value until it is measured)
// against the floor; undo, untimed, puts the map back when op changes its size.
template <class Op, class Undo>
void against_floor(benchmark::State& state, measured_map& big, Op op, Undo undo) {
    double took = 0, floor = 0;
    std::size_t extra = 0;
    for (auto _ : state) {
        const std::size_t base = heap_now;
        heap_peak = base;
        const auto start = bench_clock::now();
        {
            auto kept = op(big.m);
            took += seconds_since(start);
            benchmark::DoNotOptimize(kept);
        }
        extra = std::max(extra, heap_peak - base);
        undo(big.m);
        floor += floor_seconds(big.m);
    }
    count_against_floor(state, took, floor);
    state.counters["map_MB"] = double(big.bytes) / 1e6;
    state.counters["peak_extra_MB"] = double(extra) / 1e6;
    // The map and the operation's peak together, in maps.
    state.counters["peak_in_maps"] = double(big.bytes + extra) / double(big.bytes);
}

measured_map& shared_map() {
    static measured_map big = big_map();
    return big;
}

void transform_bench(benchmark::State& state, map_transform t, map_transform back) {
    against_floor(
        state, shared_map(),
        [&](map& m) {
            const transform_result r = transform_map(m, t, 8);
            if (!r.done())
                std::abort();
            return r.removed_starts.size();
        },
        [&](map& m) {
            if (back.kind != t.kind || back.x != t.x)
                transform_map(m, back, 8);
        });
}

map_transform make(transform_kind kind, int x = 0, int y = 0, symmetry_mode mode = symmetry_lr) {
    map_transform t;
    t.kind = kind;
    t.x = x;
    t.y = y;
    t.symmetry = mode;
    return t;
}

void copy_and_paste(benchmark::State& state) {
    against_floor(
        state, shared_map(),
        [](map& m) {
            // Select all, copy, and paste half a map further on: every tile is written.
            map_clipboard clip = copy_region(m, whole_map(m));
            region_edit e = paste_region(m, clip, coord(side / 2, 0));
            apply_region_edit(m, e);
            return std::make_pair(std::move(clip), std::move(e)); // the clipboard, the step
        },
        [](map&) {});
}

// The editor's select-all, Ctrl+C and Ctrl+V as its document does them: the clipboard, and
// the paste as one undoable step whose history keeps the region edit.
std::pair<std::unique_ptr<map_document>, std::unique_ptr<map_clipboard>> document_paste(map& m) {
    auto doc = std::make_unique<map_document>(m);
    auto clip = std::make_unique<map_clipboard>(copy_region(m, whole_map(m)));
    doc->apply_regions([&](map& w, std::vector<region_edit>& applied) {
        return paste_mirrored(w, *clip, coord(side / 2, 0), symmetry_off, 8, false, applied);
    });
    if (doc->history().undo_steps() != 1)
        std::abort();
    return std::make_pair(std::move(doc), std::move(clip));
}

void document_copy_and_paste(benchmark::State& state) {
    against_floor(state, shared_map(), document_paste, [](map&) {});
}

// Ctrl+Z and Ctrl+Y of that step, each against the floor.
void document_undo_and_redo(benchmark::State& state) {
    measured_map& big = shared_map();
    auto kept = document_paste(big.m);
    double took = 0, floor = 0;
    for (auto _ : state) {
        const auto start = bench_clock::now();
        if (!kept.first->undo() || !kept.first->redo())
            std::abort();
        took += seconds_since(start);
        floor += floor_seconds(big.m);
    }
    count_against_floor(state, took, floor);
    // What the clipboard and the history keep after the step, in maps.
    const std::size_t clipboard = std::size_t(kept.second->size_x()) *
                                  std::size_t(kept.second->size_y()) * (4 * sizeof(int) + 1);
    state.counters["kept_in_maps"] =
        double(kept.first->history().bytes() + clipboard) / double(big.bytes);
}

// The transform dialog's way: the map copied, transformed and put in as one step.
void document_transform(benchmark::State& state) {
    against_floor(
        state, shared_map(),
        [](map& m) {
            auto doc = std::make_unique<map_document>(m);
            map changed = m;
            if (!transform_map(changed, make(transform_rotate, 90), 8).done())
                std::abort();
            doc->replace(std::move(changed));
            return doc;
        },
        [](map& m) { transform_map(m, make(transform_rotate, 270), 8); });
}

} // namespace

BENCHMARK(document_copy_and_paste)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(document_undo_and_redo)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(document_transform)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(copy_and_paste)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(transform_bench, flip_x, make(transform_flip_x), make(transform_flip_x))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(transform_bench, flip_y, make(transform_flip_y), make(transform_flip_y))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(transform_bench, rotate_90, make(transform_rotate, 90),
                  make(transform_rotate, 90))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(transform_bench, rotate_180, make(transform_rotate, 180),
                  make(transform_rotate, 180))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(transform_bench, rotate_270, make(transform_rotate, 270),
                  make(transform_rotate, 270))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(transform_bench, shift, make(transform_shift, 300, -77),
                  make(transform_shift, 300, -77))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(transform_bench, resize_crop, make(transform_resize, 1000, 900),
                  make(transform_resize, side, side))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(transform_bench, symmetrize_lr, make(transform_symmetrize, 0, 0, symmetry_lr),
                  make(transform_symmetrize, 0, 0, symmetry_lr))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(transform_bench, symmetrize_quad, make(transform_symmetrize, 0, 0, symmetry_quad),
                  make(transform_symmetrize, 0, 0, symmetry_quad))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(transform_bench, symmetrize_rot180,
                  make(transform_symmetrize, 0, 0, symmetry_rot180),
                  make(transform_symmetrize, 0, 0, symmetry_rot180))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_MAIN();
