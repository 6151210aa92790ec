// How far one arrow key-down scrolls the map: one step for a press, more the
// longer SDL repeats a held key, so that crossing a large map takes seconds
// while a tap still moves by one tile.
#pragma once

#include <SDL.h>

class scroll_speed {
public:
    static constexpr int max_steps = 16;
    static constexpr Uint32 repeat_gap_ms = 150; // longer between key-downs ends a streak

    // Steps for a key-down of `key` at time now (ms); held tells whether the
    // key is still down, which a repeat has and a new press after a release
    // may not: only repeats speed up.
    int steps(int key, bool held, Uint32 now) {
        if (held && key == last_key && now - last_time <= repeat_gap_ms)
            ++streak;
        else
            streak = 0;
        last_key = key;
        last_time = now;
        const int s = 1 + streak / 3;
        return s < max_steps ? s : max_steps;
    }

private:
    int last_key = -1;
    Uint32 last_time = 0;
    int streak = 0;
};
