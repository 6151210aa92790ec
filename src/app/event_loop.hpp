// The passes of the event loop: a frame only when the picture is out of date,
// and a wait for events that ends as soon as one arrives.
#pragma once

#include "app/startup.hpp"

#include <SDL.h>

// Returns true as soon as an event is queued, false once timeout_ms passed
// without one (view_interface::no_timer: never). On X11 it sleeps on the display connection; on
// other drivers, which have no connection, until post_event wakes it or the time is up. While a key
// is held it looks every few milliseconds, so that SDL's key repeats come on time.
bool wait_for_event(Uint32 timeout_ms);

// Queues an event (from any thread) and wakes a wait_for_event.
int post_event(SDL_Event& event);

class event_loop {
public:
    // At most one frame per pass_ms for motion and for time-driven pictures;
    // other input is drawn at the next pass.
    static constexpr Uint32 pass_ms = 20;

    explicit event_loop(view_interface& view);

    // One pass: the view's tick, a frame when the picture is out of date, a
    // wait for events (up to one pass while a picture is due, else until the
    // view's next timer, without end when it has none), the delivery of
    // every queued event and the quit question. False once the loop is to
    // stop.
    bool pass();
    long frames() const { return frames_drawn; }
    // Whether the screen shows the view's current picture.
    bool up_to_date() const { return stale == stale_none; }

private:
    // What the screen misses, worst first.
    enum staleness { stale_none, stale_timed, stale_input };

    view_interface& view;
    staleness stale = stale_input; // the first pass draws
    Uint32 last_frame = 0;
    long frames_drawn = 0;
    bool timed = false; // the last tick said the picture changes with time
    int resized_w = 0;  // the window's newest size of this pass, 0 when none
    int resized_h = 0;

    bool deliver(const SDL_Event& event); // true when the event stops the loop
};
