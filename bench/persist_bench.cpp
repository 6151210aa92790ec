// Saving and loading maps from 80x60 to 1024x1024 tiles against the floor of streaming
// libbz2 (the writer's block size and work factor) over the same archive bytes into a
// buffer of the final size, measured in the same run, and the peak memory of loading
// against the loaded map's own size. Each runs twice: with warm memory (the allocator
// keeps what is freed, so later iterations reuse mapped pages) and cold (every large
// block goes back to the system, so each iteration faults its pages in afresh); the code
// and its floor always run under the same allocator habit.
#include "bench_timing.hpp"
#include "persist/map_files.hpp"
#include "persist/serialize_world.hpp"
#include "scratch_cwd.hpp"
#include "world/map.hpp"

#include <benchmark/benchmark.h>
#include <boost/archive/binary_oarchive.hpp>
#include <bzlib.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// Heap accounting: bytes in use now and the most in use since the last reset.
namespace {
std::size_t heap_now = 0;
std::size_t heap_peak = 0;
constexpr std::size_t header = 16;

void* counted_alloc(std::size_t n) {
    void* p = std::malloc(n + header);
    if (!p)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = n;
    heap_now += n;
    if (heap_now > heap_peak)
        heap_peak = heap_now;
    return static_cast<char*>(p) + header;
}
void counted_free(void* p) {
    if (!p)
        return;
    char* base = static_cast<char*>(p) - header;
    heap_now -= *reinterpret_cast<std::size_t*>(base);
    std::free(base);
}
} // namespace

void* operator new(std::size_t n) {
    return counted_alloc(n);
}
void* operator new[](std::size_t n) {
    return counted_alloc(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return counted_alloc(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void operator delete(void* p) noexcept {
    counted_free(p);
}
void operator delete[](void* p) noexcept {
    counted_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    counted_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    counted_free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    counted_free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    counted_free(p);
}

namespace {

using bench::bench_clock;
using bench::seconds_since;

resource_configuration terrain_table() {
    resource_configuration rc;
    const int classes[] = {class_ocean, class_sea,   class_land,
                           class_land,  class_hills, class_mountains};
    for (int t = 0; t < 6; ++t) {
        rc.resource_name[t] = "Terrain " + std::to_string(t);
        rc.terrain_type[t] = classes[t];
        rc.allow_city[t] = rc.allow_road[t] = classes[t] != class_ocean && classes[t] != class_sea;
    }
    return rc;
}

resource_map resource_table() {
    resource_map rm;
    for (int id = 1; id <= 6; ++id) {
        rm[id].resource_name = "Resource " + std::to_string(id);
        rm[id].food = id % 3;
        rm[id].allowed_terrain[0] = id;
    }
    return rm;
}

// Continents from overlapping waves, coasts around them, hills and peaks inland,
// scattered rivers and resources: compresses like a painted map does.
map world_of(int w, int h) {
    map m(w, h, terrain_table(), resource_table());
    std::mt19937 noise(12345);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double fx = 6.283 * x / w, fy = 6.283 * y / h;
            const double height = std::sin(3 * fx) + std::cos(2 * fy) +
                                  0.5 * std::sin(7 * fx + 5 * fy) +
                                  0.2 * std::sin(23 * fx - 17 * fy);
            const int t = height < -0.2  ? 0
                          : height < 0.1 ? 1
                          : height < 1.0 ? 2 + (x / 16 + y / 16) % 2
                          : height < 1.5 ? 4
                                         : 5;
            m.set_terrain(x, y, t);
            m.set_river(x, y, t >= 2 && noise() % 25 == 0);
            m.set_resource(x, y, noise() % 40 == 0 ? int(1 + noise() % 6) : 0);
        }
    return m;
}

std::string raw_archive(const map& m) {
    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out, 0);
        archive << m;
    }
    return out.str();
}

// Streams in through libbz2 into a buffer of room bytes, enough for the whole result;
// returns the bytes written. One call each way: the cheapest use of the library.
std::size_t bzip2_compress(const char* in, std::size_t size, char* out, std::size_t room) {
    bz_stream s{};
    if (BZ2_bzCompressInit(&s, 9, 0, 30) != BZ_OK)
        std::abort();
    s.next_in = const_cast<char*>(in);
    s.avail_in = unsigned(size);
    s.next_out = out;
    s.avail_out = unsigned(room);
    int rc = BZ_FINISH_OK;
    while (rc == BZ_FINISH_OK)
        rc = BZ2_bzCompress(&s, BZ_FINISH);
    if (rc != BZ_STREAM_END)
        std::abort();
    const std::size_t n = room - s.avail_out;
    BZ2_bzCompressEnd(&s);
    return n;
}

std::size_t bzip2_decompress(const char* in, std::size_t size, char* out, std::size_t room) {
    bz_stream s{};
    if (BZ2_bzDecompressInit(&s, 0, 0) != BZ_OK)
        std::abort();
    s.next_in = const_cast<char*>(in);
    s.avail_in = unsigned(size);
    s.next_out = out;
    s.avail_out = unsigned(room);
    int rc = BZ_OK;
    while (rc == BZ_OK && s.avail_out != 0)
        rc = BZ2_bzDecompress(&s);
    if (rc != BZ_STREAM_END)
        std::abort();
    const std::size_t n = room - s.avail_out;
    BZ2_bzDecompressEnd(&s);
    return n;
}

// The floors: into a buffer of the final size, allocated as the work starts.
std::size_t compress_floor(const std::string& bytes, std::size_t packed_size) {
    std::unique_ptr<char[]> out(new char[packed_size]);
    return bzip2_compress(bytes.data(), bytes.size(), out.get(), packed_size);
}

std::size_t decompress_floor(const std::string& packed, std::size_t size) {
    std::unique_ptr<char[]> out(new char[size]);
    return bzip2_decompress(packed.data(), packed.size(), out.get(), size);
}

// The archive's compressed form, exactly as long as it is.
std::string packed_archive(const std::string& bytes) {
    std::string packed(bytes.size() + bytes.size() / 100 + 600, '\0'); // libbz2's bound
    packed.resize(bzip2_compress(bytes.data(), bytes.size(), &packed[0], packed.size()));
    return packed;
}

// Warm: freed blocks up to the largest the allocator allows stay in the heap, never
// trimmed. Cold: every block from 128 KiB up is mapped for itself and unmapped when freed.
void set_allocator(bool warm) {
    mallopt(M_MMAP_THRESHOLD, warm ? 32 << 20 : 128 << 10);
    mallopt(M_TRIM_THRESHOLD, warm ? INT_MAX : 128 << 10);
}

// The middle of the ratios of each iteration's time to its floor's: one iteration slowed
// by a busy machine moves it little.
double median_ratio(std::vector<double> ratios) {
    if (ratios.empty())
        return 0;
    std::sort(ratios.begin(), ratios.end());
    const std::size_t k = ratios.size() / 2;
    return ratios.size() % 2 ? ratios[k] : (ratios[k - 1] + ratios[k]) / 2;
}

long minor_faults() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

void save_map_bench(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    set_allocator(state.range(2) != 0);
    scratch_cwd cwd;
    const map m = world_of(w, h);
    const std::string bytes = raw_archive(m);
    const std::size_t packed_size = packed_archive(bytes).size();
    double floor = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        auto start = bench_clock::now();
        if (!save_map("bench", "default", m))
            state.SkipWithError("save failed");
        const double s = seconds_since(start);
        start = bench_clock::now();
        benchmark::DoNotOptimize(compress_floor(bytes, packed_size));
        const double f = seconds_since(start);
        floor += f;
        ratios.push_back(s / f);
        state.SetIterationTime(s);
    }
    state.counters["archive_MiB"] = double(bytes.size()) / (1 << 20);
    state.counters["floor_ms"] = 1000 * floor / double(state.iterations());
    state.counters["ratio_to_bzip2"] = median_ratio(ratios);
}

// The bytes of a map's five dense layers (terrain, owners, improvements, resources,
// rivers): the least any in-memory form of its tiles takes.
std::size_t layer_bytes(const map& m) {
    return m.terrain.cells() * (4 * sizeof(int) + sizeof(bool));
}

long resident_bytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// The process's resident memory with a loaded map, above the same process before the
// load, against the map's layers; with the allocator keeping freed memory (as the
// editor runs) and after handing the freed pages back.
void loaded_map_resident(benchmark::State& state) {
    const int side = int(state.range(0));
    set_allocator(true);
    scratch_cwd cwd;
    {
        const map original = world_of(side, side);
        if (!save_map("bench", "default", original)) {
            state.SkipWithError("save failed");
            return;
        }
    }
    double kept = 0, trimmed = 0, layers = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const long before = resident_bytes();
        map target;
        if (!load_map("./saves/bench.map", target))
            state.SkipWithError("load failed");
        kept = double(resident_bytes() - before);
        malloc_trim(0);
        trimmed = double(resident_bytes() - before);
        layers = double(layer_bytes(target));
    }
    state.counters["layers_MiB"] = layers / (1 << 20);
    state.counters["resident_MiB"] = kept / (1 << 20);
    state.counters["resident_vs_layers"] = kept / layers;
    state.counters["trimmed_vs_layers"] = trimmed / layers;
}

void load_map_bench(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    set_allocator(state.range(2) != 0);
    scratch_cwd cwd;
    const map original = world_of(w, h);
    if (!save_map("bench", "default", original)) {
        state.SkipWithError("save failed");
        return;
    }
    const std::string bytes = raw_archive(original);
    const std::string packed = packed_archive(bytes);
    double floor = 0, memory_ratio = 0, peak_mib = 0, own_vs_layers = 0;
    long load_faults = 0, floor_faults = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        map target;
        const std::size_t before = heap_now;
        heap_peak = heap_now;
        long faults = minor_faults();
        auto start = bench_clock::now();
        if (!load_map("./saves/bench.map", target))
            state.SkipWithError("load failed");
        const double s = seconds_since(start);
        load_faults += minor_faults() - faults;
        const double peak = double(heap_peak - before);
        const double own = double(heap_now - before); // the loaded map's own heap
        memory_ratio = peak / own;
        own_vs_layers = own / double(layer_bytes(target));
        peak_mib = peak / (1 << 20);
        faults = minor_faults();
        start = bench_clock::now();
        benchmark::DoNotOptimize(decompress_floor(packed, bytes.size()));
        const double f = seconds_since(start);
        floor += f;
        floor_faults += minor_faults() - faults;
        ratios.push_back(s / f);
        state.SetIterationTime(s);
    }
    const double n = double(state.iterations());
    state.counters["floor_ms"] = 1000 * floor / n;
    state.counters["ratio_to_bunzip2"] = median_ratio(ratios);
    state.counters["peak_memory_ratio"] = memory_ratio;
    state.counters["heap_vs_layers"] = own_vs_layers;
    state.counters["peak_MiB"] = peak_mib;
    state.counters["faults"] = double(load_faults) / n;
    state.counters["floor_faults"] = double(floor_faults) / n;
}

} // namespace

// Every size runs for seconds, so that even the largest repeats often enough for a
// stable ratio (a save of the largest map takes a second, its floor as long).
void map_sizes(benchmark::internal::Benchmark* b, double seconds) {
    b->ArgNames({"w", "h", "warm"});
    for (int warm : {1, 0}) {
        b->Args({80, 60, warm});
        for (int side : {256, 512, 1024})
            b->Args({side, side, warm});
    }
    b->MinTime(seconds)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(save_map_bench)->Apply([](benchmark::internal::Benchmark* b) { map_sizes(b, 12); });
BENCHMARK(loaded_map_resident)->Arg(1024)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(load_map_bench)->Apply([](benchmark::internal::Benchmark* b) { map_sizes(b, 4); });

BENCHMARK_MAIN();
