// The command-line tool against floors measured in the same run: `info` and `check` of a
// generated 1024x1024 map against loading that map, `render --tile 1` against loading it
// and writing a PNG of its size, the render at 32 pixels a tile against one-thread libpng, and the
// map checker alone on generated maps of 256, 512 and 1024 tiles square with 8 starts against one
// plain read of the grids it checks.
#include "bench_timing.hpp"
#include "default_rules.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "engine/map_check.hpp"
#include "graphics/font_file.hpp"
#include "graphics/gfx_config.hpp"
#include "graphics/gui_resources.hpp"
#include "maptool/map_picture.hpp"
#include "maptool/maptool.hpp"
#include "maptool/png_rows.hpp"
#include "maptool/tool_ruleset.hpp"
#include "persist/map_files.hpp"
#include "world/map.hpp"
#include "world/seeded_map.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using bench::bench_clock;
using bench::default_rules;
using bench::seconds_since;

// A generated map with 8 starts. The generator turns the larger maps into one land mass
// where its search often finds fewer than 8 sites: the rest are placed on a grid.
map generated(int side) {
    map_generation_request request;
    request.width = request.height = side;
    request.seed = 1;
    request.start_count = 8;
    map m;
    generate_seeded_map(request, default_rules().terrain, default_rules().resources, m);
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
    default_rules();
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
    default_rules();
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
        benchmark::DoNotOptimize(
            check_map(m, default_rules().civs, standard_food_per_citizen).problems.size());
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

// libpng's sequential writer at the fastest compression, on one thread: the floor the
// tool's writer is measured against.
class libpng_rows {
public:
    libpng_rows(std::FILE* f, int w, int h) {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        info_ = png_create_info_struct(png_);
        if (setjmp(png_jmpbuf(png_)))
            std::abort();
        png_init_io(png_, f);
        png_set_compression_level(png_, 1);
        png_set_IHDR(png_, info_, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png_, info_);
    }
    ~libpng_rows() { png_destroy_write_struct(&png_, &info_); }
    bool write_row(const std::uint8_t* rgb) {
        if (setjmp(png_jmpbuf(png_)))
            return false;
        png_write_row(png_, rgb);
        return true;
    }
    bool finish() {
        if (setjmp(png_jmpbuf(png_)))
            return false;
        png_write_end(png_, nullptr);
        return true;
    }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// The render of the 1024x1024 map at 32 pixels a tile (32768 pixels square): drawing
// alone, drawing with one-thread libpng (the floor), and with the tool's writer on one
// thread and on every core; the picture itself is thrown away.
void render_at_32(benchmark::State& state) {
    default_rules();
    map m;
    if (!load_map(big_map_file().c_str(), m)) {
        state.SkipWithError("loading failed");
        return;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !SDL_SetVideoMode(16, 16, 32, SDL_SWSURFACE) ||
        TTF_Init() != 0) {
        state.SkipWithError("SDL did not start");
        return;
    }
    const int tile = 32;
    TTF_Font* font = TTF_OpenFont(font_file().c_str(), 12); // the data folder's or the system's
    gfx_config config;
    load_gfx_config("default", config);
    gui_resources res = make_gui_resources(font, config);
    std::vector<color> colors;
    for (const civilization* c : default_rules().civs)
        colors.push_back(c ? c->col : color());
    load_tile_images(res, config, default_rules().units, colors);
    ruleset_tables& r = const_cast<ruleset_tables&>(default_rules());
    game_container game(r.units, r.advances, r.improvements, r.governments, &m, 3, 2, 1, 300);
    game.civs = r.civs;
    const int w = m.size_x() * tile, h = m.size_y() * tile;
    const std::string out = big_map_file() + ".32.png";
    auto draw = [&](const picture_rows& rows) {
        std::string reason;
        if (!write_map_picture(m, game, res, tile, true, rows, nullptr, reason))
            state.SkipWithError(reason.c_str());
    };
    auto timed = [&](auto&& run) {
        const auto start = bench_clock::now();
        run();
        return seconds_since(start);
    };
    auto tool_writer = [&](int threads) {
        std::FILE* f = std::fopen(out.c_str(), "wb");
        png_rows png(threads);
        std::string reason;
        if (!png.begin(f, w, h, reason))
            state.SkipWithError(reason.c_str());
        draw([&](const std::uint8_t* rgb, std::string& why) { return png.write_row(rgb, why); });
        if (!png.finish(reason))
            state.SkipWithError(reason.c_str());
        std::fclose(f);
    };
    double drawing = 0, libpng = 0, one = 0, all = 0, file_mib = 0;
    for (auto _ : state) {
        drawing = timed([&] { draw([](const std::uint8_t*, std::string&) { return true; }); });
        libpng = timed([&] {
            std::FILE* f = std::fopen(out.c_str(), "wb");
            libpng_rows png(f, w, h);
            draw([&](const std::uint8_t* rgb, std::string&) { return png.write_row(rgb); });
            png.finish();
            std::fclose(f);
        });
        one = timed([&] { tool_writer(1); });
        all = timed([&] { tool_writer(0); });
        struct stat st {};
        stat(out.c_str(), &st);
        file_mib = double(st.st_size) / (1 << 20);
    }
    std::remove(out.c_str());
    game.civs.clear();
    free_tile_images(res);
    if (font)
        TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    state.counters["drawing_s"] = drawing;
    state.counters["libpng_1_thread_s"] = libpng;
    state.counters["tool_1_thread_s"] = one;
    state.counters["tool_all_cores_s"] = all;
    state.counters["threads"] = double(std::thread::hardware_concurrency());
    state.counters["x_libpng"] = all / libpng;
    state.counters["png_MiB"] = file_mib;
}
BENCHMARK(render_at_32)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (big_map_made)
        std::remove(big_map_file().c_str());
    return 0;
}
