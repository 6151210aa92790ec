// The game's random numbers: rand, or the classic linear congruential generator on the
// game's own state.
#include "engine/game_random.hpp"

#include <cstdlib>

int game_random::draw() {
    if (!own_)
        return std::rand();
    state_ = state_ * 1103515245u + 12345u;
    return int((state_ >> 16) & 0x7fffu);
}
