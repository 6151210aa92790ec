// The event loop's pass and its wait for events. Every delivered event, an
// expose, a restored window and a view whose picture changes with time make
// the next pass draw; other passes leave the screen as it is, which is the
// same picture, so an idle editor costs next to nothing.
#include "app/event_loop.hpp"

#include <SDL_syswm.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <poll.h>

namespace {

// How often any driver is looked at while a key is held (SDL repeats keys
// every 30 ms).
const Uint32 key_held_ms = 5;

// The step of a wait without end (it goes on after each), short enough for
// poll's int of milliseconds.
const Uint32 long_wait_ms = 1u << 30;

// Wakes the wait of a driver without a connection: a count of posted events.
std::mutex posted_mutex;
std::condition_variable posted_cv;
unsigned long posted = 0;

void sleep_until_posted(Uint32 ms, unsigned long seen) {
    std::unique_lock<std::mutex> lock(posted_mutex);
    posted_cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return posted != seen; });
}

// The connection SDL reads X11 events from, or -1 on other drivers.
int x11_event_fd() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return -1;
    return ConnectionNumber(info.info.x11.display);
}

bool key_held() {
    int n = 0;
    const Uint8* keys = SDL_GetKeyState(&n);
    return keys && std::any_of(keys, keys + n, [](Uint8 k) { return k != 0; });
}

} // namespace

int post_event(SDL_Event& event) {
    const int r = SDL_PushEvent(&event);
    {
        std::lock_guard<std::mutex> lock(posted_mutex);
        ++posted;
    }
    posted_cv.notify_all();
    return r;
}

bool wait_for_event(Uint32 timeout_ms) {
    const int fd = x11_event_fd();
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        unsigned long seen = 0;
        {
            std::lock_guard<std::mutex> lock(posted_mutex);
            seen = posted;
        }
        // Pumping reads everything the connection holds, so that sleeping on
        // it below cannot miss an event already received.
        if (SDL_PollEvent(nullptr))
            return true;
        const Uint32 waited = SDL_GetTicks() - start;
        const bool endless = timeout_ms == view_interface::no_timer;
        if (waited >= timeout_ms && !endless)
            return false;
        // Without end: in long steps, each ended by an event.
        Uint32 step = endless ? long_wait_ms : timeout_ms - waited;
        if (key_held())
            step = std::min(step, key_held_ms);
        if (fd >= 0) {
            pollfd p = {fd, POLLIN, 0};
            poll(&p, 1, int(step));
        } else {
            sleep_until_posted(step, seen);
        }
    }
}

event_loop::event_loop(view_interface& v) : view(v) {}

bool event_loop::pass() {
    timed = view.tick();
    if (timed && stale < stale_timed)
        stale = stale_timed;
    const Uint32 now = SDL_GetTicks();
    if (stale == stale_input ||
        (stale == stale_timed && (frames_drawn == 0 || now - last_frame >= pass_ms))) {
        view.draw();
        ++frames_drawn;
        last_frame = now;
        stale = stale_none;
    }
    // A paced frame that is not due yet cuts the wait short; with nothing
    // changing, the loop sleeps until an event or the view's next timer.
    Uint32 wait = timed ? pass_ms : view.next_timer_ms();
    if (stale == stale_timed)
        wait = pass_ms - std::min(pass_ms, SDL_GetTicks() - last_frame);
    bool stop = false;
    SDL_Event event;
    if (wait_for_event(wait))
        while (SDL_PollEvent(&event))
            if (deliver(event))
                stop = true;
    // A window dragged to a new size sends many; the last one counts.
    if (resized_w > 0) {
        view.handle_resize(resized_w, resized_h);
        resized_w = resized_h = 0;
    }
    if (view.quit_requested())
        stop = true;
    return !stop;
}

bool event_loop::deliver(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // Pointer motion is drawn at most once a pass.
        if (stale < stale_timed)
            stale = stale_timed;
        return view.handle_input(event) != 0;
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        stale = stale_input;
        return view.handle_input(event) != 0;
    case SDL_QUIT:
        // The window's close button: the view may ask first.
        stale = stale_input;
        return view.handle_close() != 0;
    case SDL_VIDEOEXPOSE:
        stale = stale_input;
        return false;
    case SDL_VIDEORESIZE:
        stale = stale_input;
        resized_w = event.resize.w;
        resized_h = event.resize.h;
        return false;
    case SDL_ACTIVEEVENT:
        // Shown again after being iconified.
        if (event.active.gain && (event.active.state & SDL_APPACTIVE))
            stale = stale_input;
        return false;
    default:
        return false;
    }
}
