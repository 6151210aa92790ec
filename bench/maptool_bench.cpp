// The command-line tool against floors measured in the same run: `info` and `check` of a
// generated 1024x1024 map against loading that map, `render --tile 1` against loading it
// and writing a PNG of its size, and the map checker alone on generated maps of 256, 512
// and 1024 tiles square with 8 starts against one plain read of the grids it checks.
#include "engine/game_container.hpp"
#include "engine/map_check.hpp"
#include "maptool/maptool.hpp"
#include "maptool/png_rows.hpp"
#include "maptool/tool_ruleset.hpp"
#include "persist/map_files.hpp"
#include "world/map.hpp"
#include "world/seeded_map.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench_clock = std::chrono::steady_clock;

double seconds_since(bench_clock::time_point start) {
    return std::chrono::duration<double>(bench_clock::now() - start).count();
}

// The default ruleset, read from the data folder, which becomes the working directory.
const ruleset_tables& rules() {
    static ruleset_tables r;
    static const bool loaded = [] {
        if (chdir(TESS_DATA_DIR) != 0)
            std::abort();
        return load_tool_ruleset("default", r);
    }();
    if (!loaded)
        std::abort();
    return r;
}

// A generated map with 8 starts. The generator turns the larger maps into one land mass
// where its search often finds fewer than 8 sites: the rest are placed on a grid.
map generated(int side) {
    map_generation_request request;
    request.width = request.height = side;
    request.seed = 1;
    request.start_count = 8;
    map m;
    generate_seeded_map(request, rules().terrain, rules().resources, m);
    for (int civ = 0; civ < 8; ++civ)
        if (!m.start_positions.count(civ))
            m.set_civ_start_position(coord(side * (civ + 1) / 9, side / 2 + civ % 2), civ);
    return m;
}

bool big_map_made = false;

// A generated 1024x1024 map saved once for the whole run.
const std::string& big_map_file() {
    static const std::string path = [] {
        char name[] = "/tmp/maptool_bench_XXXXXX.map";
        const int fd = mkstemps(name, 4);
        if (fd < 0)
            std::abort();
        close(fd);
        if (!save_map_file(name, generated(1024)))
            std::abort();
        big_map_made = true;
        return std::string(name);
    }();
    return path;
}

// Standard output goes to /dev/null while it lives.
class quiet_stdout {
public:
    quiet_stdout() : saved_(dup(1)) {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~quiet_stdout() {
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
    }

private:
    int saved_;
};

int run_tool(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    quiet_stdout quiet;
    return run_maptool(int(argv.size()), argv.data());
}

// The whole command (ruleset, loading, work, output) against loading the map alone.
void tool_command(benchmark::State& state, const char* command) {
    rules();
    const std::string& file = big_map_file();
    double tool = 0, load = 0;
    for (auto _ : state) {
        auto start = bench_clock::now();
        const int status = run_tool({"tessaria-maptool", command, file});
        tool += seconds_since(start);
        if (status == 2)
            state.SkipWithError("the command failed");
        start = bench_clock::now();
        map m;
        if (!load_map(file.c_str(), m))
            state.SkipWithError("loading failed");
        load += seconds_since(start);
    }
    state.counters["tool_ms"] = tool / double(state.iterations()) * 1e3;
    state.counters["load_ms"] = load / double(state.iterations()) * 1e3;
    state.counters["x_load"] = tool / load;
}
BENCHMARK_CAPTURE(tool_command, info, "info")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(tool_command, check, "check")->Unit(benchmark::kMillisecond)->Iterations(10);

// The floor of rendering the overview: loading the map and writing a PNG of one pixel a
// tile in a colour per terrain, with the tool's own PNG writer.
bool load_and_write_png(const std::string& file, const std::string& out) {
    map m;
    if (!load_map(file.c_str(), m))
        return false;
    std::FILE* f = std::fopen(out.c_str(), "wb");
    if (!f)
        return false;
    png_rows png;
    std::string reason;
    bool ok = png.begin(f, m.size_x(), m.size_y(), reason);
    std::vector<std::uint8_t> row(std::size_t(m.size_x()) * 3);
    for (int y = 0; ok && y < m.size_y(); ++y) {
        for (int x = 0; x < m.size_x(); ++x) {
            const int t = m.get_terrain(x, y);
            row[3 * std::size_t(x)] = std::uint8_t(40 * t);
            row[3 * std::size_t(x) + 1] = std::uint8_t(200 - 10 * t);
            row[3 * std::size_t(x) + 2] = std::uint8_t(90 + 7 * t);
        }
        ok = png.write_row(row.data(), reason);
    }
    ok = ok && png.finish(reason);
    return std::fclose(f) == 0 && ok;
}

void render_overview(benchmark::State& state) {
    rules();
    const std::string& file = big_map_file();
    const std::string out = file + ".png", floor_out = file + ".floor.png";
    double tool = 0, floor = 0;
    for (auto _ : state) {
        auto start = bench_clock::now();
        if (run_tool({"tessaria-maptool", "render", file, "-o", out, "--tile", "1"}) != 0)
            state.SkipWithError("render failed");
        tool += seconds_since(start);
        start = bench_clock::now();
        if (!load_and_write_png(file, floor_out))
            state.SkipWithError("the floor failed");
        floor += seconds_since(start);
    }
    std::remove(out.c_str());
    std::remove(floor_out.c_str());
    state.counters["tool_ms"] = tool / double(state.iterations()) * 1e3;
    state.counters["floor_ms"] = floor / double(state.iterations()) * 1e3;
    state.counters["x_floor"] = tool / floor;
}
BENCHMARK(render_overview)->Unit(benchmark::kMillisecond)->Iterations(10);

// The floor of checking: one read of the terrain, resource and river grids.
long long read_grids(const map& m) {
    const int* t = m.terrain.data.get();
    const int* r = m.res_map.data.get();
    const bool* v = m.river.data.get();
    long long sum = 0;
    for (std::size_t i = 0; i < m.terrain.cells(); ++i)
        sum += t[i] + r[i] + v[i];
    return sum;
}

void checker(benchmark::State& state) {
    const int side = int(state.range(0));
    const map m = generated(side);
    double check = 0, floor = 0;
    for (auto _ : state) {
        auto start = bench_clock::now();
        benchmark::DoNotOptimize(check_map(m, rules().civs, standard_food_per_citizen).problems.size());
        check += seconds_since(start);
        start = bench_clock::now();
        benchmark::DoNotOptimize(read_grids(m));
        floor += seconds_since(start);
    }
    const double tiles = double(side) * side;
    state.counters["check_ms"] = check / double(state.iterations()) * 1e3;
    state.counters["ns_per_tile"] = check / double(state.iterations()) / tiles * 1e9;
    state.counters["x_floor"] = check / floor;
}
BENCHMARK(checker)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (big_map_made)
        std::remove(big_map_file().c_str());
    return 0;
}
