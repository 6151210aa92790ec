// The event loop's pass and its wait for events. Every delivered event, an
// expose, a restored window and a view whose picture changes with time make
// the next pass draw; other passes leave the screen as it is, which is the
// same picture, so an idle editor costs next to nothing.
#include "app/event_loop.hpp"

#include "app/stop_signals.hpp"

#include <SDL_syswm.h>
#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// How often any driver is looked at while a key is held (SDL repeats keys
// every 30 ms).
const Uint32 key_held_ms = 5;

// The step of a wait without end (it goes on after each), short enough for
// poll's int of milliseconds.
const Uint32 long_wait_ms = 1u << 30;

// Wakes the wait of a driver without a connection: post_event writes a byte into this
// pipe, which stays readable until the wait drains it, so no post is missed.
int wake_pipe[2] = {-1, -1};

int wake_fd() {
    if (wake_pipe[0] < 0 && pipe(wake_pipe) == 0) {
        for (int fd : wake_pipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    return wake_pipe[0];
}

void drain_wakes() {
    char bytes[64];
    while (wake_pipe[0] >= 0 && read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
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
    if (wake_fd() >= 0) {
        const char byte = 1;
        (void)!write(wake_pipe[1], &byte, 1);
    }
    return r;
}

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
        const bool endless = timeout_ms == view_interface::no_timer;
        if (waited >= timeout_ms && !endless)
            return false;
        // Without end: in long steps, each ended by an event.
        Uint32 step = endless ? long_wait_ms : timeout_ms - waited;
        if (key_held())
            step = std::min(step, key_held_ms);
        // The display's connection (X11), a stop signal's pipe and, on drivers without
        // a connection, the pipe post_event writes into: whichever comes first ends the sleep.
        pollfd p[3];
        nfds_t n = 0;
        if (fd >= 0)
            p[n++] = {fd, POLLIN, 0};
        else if (wake_fd() >= 0)
            p[n++] = {wake_fd(), POLLIN, 0};
        if (stop_fd >= 0)
            p[n++] = {stop_fd, POLLIN, 0};
        if (n > 0)
            poll(p, n, int(step));
        else
            SDL_Delay(std::min<Uint32>(step, 100)); // no pipe could be made: look often
        drain_wakes();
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
    case SDL_KEYUP:
        // Letting go of Shift changes what the next press would do, which the
        // editor outlines on the map.
        if (event.key.keysym.sym == SDLK_LSHIFT || event.key.keysym.sym == SDLK_RSHIFT)
            stale = std::max(stale, stale_timed);
        return false;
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
