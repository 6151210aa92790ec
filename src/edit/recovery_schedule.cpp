// The pause and the longest lag of the recovery copy.
#include "edit/recovery_schedule.hpp"

#include <algorithm>

// Tracks a lagging copy with two times, one renewed at each state change and one fixed when the
// lag began; whichever limit is reached first makes the copy due.
bool recovery_schedule::due(bool lagging, std::uint64_t state, std::uint32_t now_ms) {
    if (!lagging) {
        lagging_ = false;
        return false;
    }
    if (!lagging_) {
        lagging_ = true;
        state_ = state;
        since_ = last_change_ = now_ms;
        return false;
    }
    if (state != state_) {
        state_ = state;
        last_change_ = now_ms;
    }
    return std::uint32_t(now_ms - last_change_) >= pause_ms ||
           std::uint32_t(now_ms - since_) >= longest_ms;
}

std::uint32_t recovery_schedule::due_in(std::uint32_t now_ms) const {
    if (!lagging_)
        return no_timer;
    // Capping the elapsed time stops the unsigned subtraction from wrapping: after 3500 ms it
    // gives 0.
    const std::uint32_t after_pause = pause_ms - std::min(pause_ms, now_ms - last_change_);
    const std::uint32_t after_lag = longest_ms - std::min(longest_ms, now_ms - since_);
    return std::min(after_pause, after_lag);
}
