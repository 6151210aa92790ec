// The passes of the event loop: a frame only when the picture is out of date,
// and a wait for events that ends as soon as one arrives.
#pragma once

#include "app/startup.hpp"

#include <SDL.h>

// Returns true as soon as an event is queued, false once timeout_ms passed
// without one. On X11 it sleeps on the display connection; other drivers are
// looked at every few milliseconds. While a key is held it looks at least
// every few milliseconds too, so that SDL's key repeats come on time.
bool wait_for_event(Uint32 timeout_ms);

class event_loop {
public:
    // At most one frame per pass_ms for motion and for time-driven pictures;
    // other input is drawn at the next pass.
    static constexpr Uint32 pass_ms = 20;

    explicit event_loop(view_interface& view);

    // One pass: the view's tick, a frame when the picture is out of date, a
    // wait of up to one pass for events, the delivery of every queued event
    // and the quit question. False once the loop is to stop.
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
    int resized_w = 0; // the window's newest size of this pass, 0 when none
    int resized_h = 0;

    bool deliver(const SDL_Event& event); // true when the event stops the loop
};
