// The command-line tool against floors measured in the same run: `info` and `check` of a
// generated 1024x1024 map against loading that map, and the map checker alone on
// generated maps of 256, 512 and 1024 tiles square with 8 starts against one plain read
// of the grids it checks.
#include "engine/map_check.hpp"
#include "maptool/maptool.hpp"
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

map generated(int side) {
    map_generation_request request;
    request.width = request.height = side;
    request.seed = 1;
    request.start_count = 8;
    map m;
    generate_seeded_map(request, rules().terrain, rules().resources, m);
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
        benchmark::DoNotOptimize(check_map(m, rules().civs).problems.size());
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
