// When the recovery copy is due: once edits have paused for a few seconds, and at the
// latest a minute after the copy began to lag behind the map, so that a crash loses
// seconds of work, while a copy is not written on every stroke. Knows no SDL and no
// files; the owner writes the copy.
#pragma once

#include <cstdint>

class recovery_schedule {
public:
    static constexpr std::uint32_t pause_ms = 3000;
    static constexpr std::uint32_t longest_ms = 60000;

    // Once per pass. lagging: the map has unsaved changes that no copy holds (or is
    // being written with); state names the map's current history state. True when a
    // copy is due: no change for pause_ms, or lagging for longest_ms. A copy that was
    // due but could not be written (or failed) is due again after the same wait.
    bool due(bool lagging, std::uint64_t state, std::uint32_t now_ms);
    // A copy is being written: later changes lag anew from the next pass.
    void copy_started() { lagging_ = false; }
    // After a pass at now_ms: the milliseconds until a copy falls due without a further
    // change (0 when it is due now), or no_timer when nothing lags.
    static constexpr std::uint32_t no_timer = 0xffffffffu;
    std::uint32_t due_in(std::uint32_t now_ms) const;

private:
    bool lagging_ = false;
    std::uint64_t state_ = 0;
    std::uint32_t since_ = 0;       // when the copy began to lag
    std::uint32_t last_change_ = 0; // when state last changed
};
