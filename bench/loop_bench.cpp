// The event loop as the user meets it, on the empty 80 x 60 start map and on
// a busy generated 1024 x 1024 map: the processor time of an idle editor (in
// per cent of one core; LOOP_BENCH_SECONDS long, 20 by default), and the time
// from a mouse press on the map to the end of the flip that shows its effect,
// against the cost of one frame measured in the same run. Runs on SDL's dummy
// driver unless SDL_VIDEODRIVER says otherwise: with x11 (under Xvfb, say)
// the presses travel through the X server like a user's. Idle wake-ups are
// the voluntary context switches of all threads per second.
#include "app/event_loop.hpp"
#include "app/startup.hpp"
#include "busy_world.hpp"
#include "editor/editorgui.hpp"
#include "graphics/font_file.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

#ifdef TESS_BENCH_X11
#include <X11/Xlib.h>
#endif

namespace {

using bench_clock = std::chrono::steady_clock;

SDL_Surface* screen = nullptr;
bool on_x11 = false;

bool start_sdl() {
    static bool started = false;
    if (started)
        return screen != nullptr;
    started = true;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    on_x11 = driver && std::string(driver) == "x11";
#ifdef TESS_BENCH_X11
    if (on_x11)
        XInitThreads(); // the presses are sent from a second thread
#endif
    if (chdir(TESS_DATA_DIR) != 0 || SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
        return false;
    // SDL 1.2 now and then fails to open an X display: try again.
    for (int attempt = 0; attempt < 5 && !screen; ++attempt)
        screen = SDL_SetVideoMode(1024, 768, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    return screen != nullptr;
}

double seconds(bench_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double cpu_seconds() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Voluntary context switches of all the process's threads: how often it slept
// and woke again.
long wake_ups() {
    long total = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return 0;
    while (const dirent* d = readdir(tasks)) {
        if (d->d_name[0] == '.')
            continue;
        std::ifstream status(std::string("/proc/self/task/") + d->d_name + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                total += std::atol(line.c_str() + 24);
    }
    closedir(tasks);
    return total;
}

// The editor's view as the loop drives it, timing its frames.
class timed_view : public view_interface {
public:
    explicit timed_view(editorgui& v) : view(v) {}
    int draw() override {
        const auto t0 = bench_clock::now();
        const int r = view.draw();
        const auto t1 = bench_clock::now();
        ++frames;
        frame_seconds += seconds(t1 - t0);
        drawn(t1);
        return r;
    }
    int handle_input(const SDL_Event& e) override {
        if (e.type == SDL_MOUSEBUTTONDOWN)
            pressed();
        return view.handle_input(e);
    }
    bool quit_requested() override { return view.quit_requested() || finished(); }
    bool tick() override { return view.tick(); }
    Uint32 next_timer_ms() override { return std::min(view.next_timer_ms(), own_timer_ms()); }

    editorgui& view;
    long frames = 0;
    double frame_seconds = 0;

protected:
    virtual void drawn(bench_clock::time_point) {}
    virtual void pressed() {}
    virtual bool finished() = 0;
    // When the run itself next looks at the clock (the end of a measurement).
    virtual Uint32 own_timer_ms() const { return no_timer; }
};

// Quits after a warm-up and the measured idle time, noting the processor time
// spent in between.
class idle_view : public timed_view {
public:
    idle_view(editorgui& v, double idle) : timed_view(v), idle_seconds(idle) {}
    double cpu_percent = 0;
    double wakes_per_second = 0;
    long idle_frames = 0;

private:
    double idle_seconds;
    const bench_clock::time_point start = bench_clock::now();
    bool measuring = false;
    bench_clock::time_point since;
    double cpu_since = 0;
    long wakes_since = 0;
    long frames_since = 0;

    // The warm-up's end, then the measurement's: the only wake-ups the run adds.
    Uint32 own_timer_ms() const override {
        const double left = measuring ? idle_seconds - seconds(bench_clock::now() - since)
                                      : 0.5 - seconds(bench_clock::now() - start);
        return Uint32(std::max(0.0, left) * 1000 + 1);
    }
    bool finished() override {
        const auto now = bench_clock::now();
        if (!measuring) {
            if (seconds(now - start) < 0.5)
                return false;
            measuring = true;
            since = now;
            cpu_since = cpu_seconds();
            wakes_since = wake_ups();
            frames_since = frames;
            return false;
        }
        const double wall = seconds(now - since);
        if (wall < idle_seconds)
            return false;
        cpu_percent = 100 * (cpu_seconds() - cpu_since) / wall;
        wakes_per_second = double(wake_ups() - wakes_since) / wall;
        idle_frames = frames - frames_since;
        return true;
    }
};

// Takes presses from another thread and notes when the first frame after each
// one is flipped.
class click_view : public timed_view {
public:
    explicit click_view(editorgui& v) : timed_view(v) {}

    // Called by the sending thread just before it sends a press; blocks until
    // that press was drawn.
    void wait_drawn(long press) {
        std::unique_lock<std::mutex> lock(m);
        seen.wait(lock, [&] { return drawn_presses > press; });
    }
    void press_sent(bench_clock::time_point t) {
        std::lock_guard<std::mutex> lock(m);
        sent_at = t;
    }
    void finish() { done = true; }
    std::vector<double> latencies; // seconds, in press order

private:
    std::mutex m;
    std::condition_variable seen;
    bench_clock::time_point sent_at;
    bool press_pending = false;
    long drawn_presses = 0;
    std::atomic<bool> done{false};

    void pressed() override {
        // A new terrain each time, so that every press changes the tile.
        view.editor.tool_value = 1 + int(drawn_presses % 5);
        press_pending = true;
    }
    void drawn(bench_clock::time_point t) override {
        if (!press_pending)
            return;
        press_pending = false;
        {
            std::lock_guard<std::mutex> lock(m);
            latencies.push_back(seconds(t - sent_at));
            ++drawn_presses;
        }
        seen.notify_all();
    }
    bool finished() override { return done; }
};

// Sends a press and release at (x, y): queued SDL events on the dummy
// driver, X events to the editor's window on x11.
class press_sender {
public:
    press_sender() {
#ifdef TESS_BENCH_X11
        if (!on_x11)
            return;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11) {
            target = info.info.x11.window;
            display = XOpenDisplay(nullptr);
        }
#endif
    }
    ~press_sender() {
#ifdef TESS_BENCH_X11
        if (display)
            XCloseDisplay(display);
#endif
    }
    bool ok() const {
#ifdef TESS_BENCH_X11
        return !on_x11 || display;
#else
        return !on_x11;
#endif
    }
    void send(int x, int y) {
#ifdef TESS_BENCH_X11
        if (display) {
            send_x11(x, y);
            return;
        }
#endif
        for (Uint8 type : {Uint8(SDL_MOUSEBUTTONDOWN), Uint8(SDL_MOUSEBUTTONUP)}) {
            SDL_Event e;
            e.type = type;
            e.button.type = type;
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = Uint16(x);
            e.button.y = Uint16(y);
            post_event(e); // the dummy driver's events come from the program
        }
    }

private:
#ifdef TESS_BENCH_X11
    Display* display = nullptr;
    Window target = 0;
    void send_x11(int x, int y) {
        XEvent e{};
        e.xmotion.type = MotionNotify;
        e.xmotion.display = display;
        e.xmotion.window = target;
        e.xmotion.x = x;
        e.xmotion.y = y;
        e.xmotion.same_screen = True;
        XSendEvent(display, target, True, PointerMotionMask, &e);
        for (int type : {ButtonPress, ButtonRelease}) {
            XEvent b{};
            b.xbutton.type = type;
            b.xbutton.display = display;
            b.xbutton.window = target;
            b.xbutton.x = x;
            b.xbutton.y = y;
            b.xbutton.button = Button1;
            b.xbutton.same_screen = True;
            XSendEvent(display, target, True,
                       type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &b);
        }
        XFlush(display);
    }
#endif
};

double idle_seconds() {
    const char* s = std::getenv("LOOP_BENCH_SECONDS");
    const double v = s ? std::atof(s) : 0;
    return v > 0 ? v : 20;
}

// The session of a benchmark on the map of its argument: 0 the empty start
// map, 1 a busy generated 1024 x 1024 map. Null (the benchmark skipped) when
// SDL does not start.
std::unique_ptr<editor_session> session_for(benchmark::State& state) {
    if (!start_sdl()) {
        state.SkipWithError("SDL did not start");
        return nullptr;
    }
    auto s =
        std::make_unique<editor_session>(screen, TTF_OpenFont(font_file().c_str(), 12), "default");
    if (state.range(0) == 1)
        bench::generate_busy(*s, 1024, 1024);
    return s;
}

void BM_idle_editor(benchmark::State& state) {
    const std::unique_ptr<editor_session> s = session_for(state);
    if (!s)
        return;
    double cpu = 0, frames = 0, wakes = 0;
    for (auto _ : state) {
        idle_view v(*s->view, idle_seconds());
        run_event_loop(v);
        cpu = v.cpu_percent;
        wakes = v.wakes_per_second;
        frames = double(v.idle_frames);
    }
    state.counters["cpu_percent"] = cpu;
    state.counters["wake_ups_per_s"] = wakes;
    state.counters["idle_frames"] = frames;
}

void BM_click_to_flip(benchmark::State& state) {
    const std::unique_ptr<editor_session> s = session_for(state);
    if (!s)
        return;
    const long presses = 60;
    std::vector<double> latencies;
    double frame = 0;
    for (auto _ : state) {
        click_view v(*s->view);
        press_sender sender;
        if (!sender.ok()) {
            state.SkipWithError("no second X connection");
            return;
        }
        std::thread clicks([&] {
            std::srand(3);
            for (long i = 0; i < presses; ++i) {
                // Presses fall anywhere in a pass: 15 to 45 ms apart.
                std::this_thread::sleep_for(std::chrono::milliseconds(15 + std::rand() % 31));
                v.press_sent(bench_clock::now());
                sender.send(128 + 48 + int(i % 17) * 48, 40 + int(i % 13) * 48);
                v.wait_drawn(i);
            }
            v.finish();
        });
        run_event_loop(v);
        clicks.join();
        latencies = v.latencies;
        frame = v.frame_seconds / double(std::max(1L, v.frames));
    }
    std::sort(latencies.begin(), latencies.end());
    double sum = 0;
    for (double l : latencies)
        sum += l;
    const double mean = latencies.empty() ? 0 : sum / double(latencies.size());
    state.counters["latency_ms"] = 1000 * mean;
    state.counters["latency_max_ms"] = latencies.empty() ? 0 : 1000 * latencies.back();
    state.counters["frame_ms"] = 1000 * frame;
    state.counters["x_frame"] = frame > 0 ? mean / frame : 0;
}

} // namespace

BENCHMARK(BM_idle_editor)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_click_to_flip)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
