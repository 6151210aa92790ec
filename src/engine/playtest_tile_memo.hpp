// Per-tile answers kept for the length of one question (a search, a choice of site): over
// the square of a radius around a centre, each tile is asked once; a tile outside the
// square is asked every time. Asking must give the same answer for the same tile while the
// memo lasts, so the memo never changes a result, only how often the answer is worked out.
#pragma once

#include "world/coord.hpp"

#include <cstddef>
#include <vector>

template <class Value> class playtest_tile_memo {
public:
    explicit playtest_tile_memo(int radius)
        : radius_(radius), side_(2 * radius + 1), cells_(std::size_t(side_) * side_) {}

    // Forgets every answer; the square now lies around centre (folded coordinates).
    void begin(const coord& centre) {
        origin_ = coord(centre.x - radius_, centre.y - radius_);
        if (++generation_ == 0) {
            for (cell& k : cells_)
                k.generation = 0;
            generation_ = 1;
        }
    }

    // The answer for tile c, from ask() the first time.
    template <class Ask> Value get(const coord& c, const Ask& ask) {
        const int i = c.x - origin_.x, j = c.y - origin_.y;
        if (i < 0 || j < 0 || i >= side_ || j >= side_)
            return ask();
        cell& k = cells_[std::size_t(i) + std::size_t(j) * std::size_t(side_)];
        if (k.generation != generation_) {
            k.value = ask();
            k.generation = generation_;
        }
        return k.value;
    }

private:
    struct cell {
        unsigned generation = 0;
        Value value{};
    };
    int radius_;
    int side_;
    coord origin_;
    unsigned generation_ = 0;
    std::vector<cell> cells_;
};
