// Where the game's rules draw their chance from: the C library's rand, as a game normally
// does, or, once seeded, a source of the game's own, so that games played side by side
// stay apart and a seed replays a game alike.
#pragma once

#include <cstdint>

class game_random {
public:
    // From now on the game draws from its own source, starting at s.
    void seed(std::uint32_t s) {
        own_ = true;
        state_ = s;
    }
    bool seeded() const { return own_; }
    // 0..32767, the range of rand.
    int draw();

private:
    bool own_ = false;
    std::uint32_t state_ = 0;
};
