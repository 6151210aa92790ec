// The event loop's pass and its wait for events. Every delivered event, an
// expose, a restored window and a view whose picture changes with time make
// the next pass draw; other passes leave the screen as it is, which is the
// same picture, so an idle editor costs next to nothing.
#include "app/event_loop.hpp"

#include "app/stop_signals.hpp"

#include <SDL_syswm.h>
#include <algorithm>
#include <poll.h>

namespace {

// How often drivers without a connection to sleep on are looked at, and how
// often any driver is while a key is held (SDL repeats keys every 30 ms).
const Uint32 nap_ms = 4;
const Uint32 key_held_ms = 5;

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

bool wait_for_event(Uint32 timeout_ms) {
    const int fd = x11_event_fd();
    const int stop_fd = stop_signal_fd();
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        // Pumping reads everything the connection holds, so that sleeping on
        // it below cannot miss an event already received.
        if (SDL_PollEvent(nullptr))
            return true;
        if (caught_stop_signal())
            return false;
        const Uint32 waited = SDL_GetTicks() - start;
        if (waited >= timeout_ms)
            return false;
        Uint32 step = timeout_ms - waited;
        if (key_held())
            step = std::min(step, key_held_ms);
        // A stop signal writes into its pipe, which ends the sleep too.
        pollfd p[2];
        nfds_t n = 0;
        if (fd >= 0)
            p[n++] = {fd, POLLIN, 0};
        if (stop_fd >= 0)
            p[n++] = {stop_fd, POLLIN, 0};
        if (fd < 0)
            step = std::min(step, nap_ms);
        if (n > 0)
            poll(p, n, int(step));
        else
            SDL_Delay(step);
    }
}

event_loop::event_loop(view_interface& v) : view(v) {}

bool event_loop::pass() {
    if (view.tick() && stale < stale_timed)
        stale = stale_timed;
    const Uint32 now = SDL_GetTicks();
    if (stale == stale_input ||
        (stale == stale_timed && (frames_drawn == 0 || now - last_frame >= pass_ms))) {
        view.draw();
        ++frames_drawn;
        last_frame = now;
        stale = stale_none;
    }
    // A paced frame that is not due yet cuts the wait short.
    Uint32 wait = pass_ms;
    if (stale == stale_timed)
        wait = pass_ms - std::min(pass_ms, SDL_GetTicks() - last_frame);
    bool stop = false;
    SDL_Event event;
    if (wait_for_event(wait))
        while (SDL_PollEvent(&event))
            if (deliver(event))
                stop = true;
    if (view.quit_requested())
        stop = true;
    if (caught_stop_signal()) {
        view.keep_work();
        stop = true;
    }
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
    case SDL_ACTIVEEVENT:
        // Shown again after being iconified.
        if (event.active.gain && (event.active.state & SDL_APPACTIVE))
            stale = stale_input;
        return false;
    default:
        return false;
    }
}
