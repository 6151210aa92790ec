// Where tiles go under each rearrangement of a grid, and back.
#include "world/tile_moves.hpp"

tile_move tile_move::turn(int w, int h, int quarters) {
    const int q = floor_mod(quarters, 4);
    return q % 2 ? tile_move(w, h, h, w, move_turn, q, 0) : tile_move(w, h, w, h, move_turn, q, 0);
}

coord tile_move::to(coord c) const {
    switch (kind_) {
    case move_flip_x:
        return coord(size_x - 1 - c.x, c.y);
    case move_flip_y:
        return coord(c.x, size_y - 1 - c.y);
    case move_turn:
        switch (a_) {
        case 1:
            return coord(size_y - 1 - c.y, c.x);
        case 2:
            return coord(size_x - 1 - c.x, size_y - 1 - c.y);
        case 3:
            return coord(c.y, size_x - 1 - c.x);
        default:
            return c;
        }
    case move_shift:
        return coord(floor_mod(c.x + a_, size_x), floor_mod(c.y + b_, size_y));
    case move_offset:
        return coord(c.x + a_, c.y + b_);
    }
    return c;
}

coord tile_move::from(coord c) const {
    switch (kind_) {
    case move_flip_x:
    case move_flip_y:
        return to(c);
    case move_turn:
        switch (a_) {
        case 1:
            return coord(c.y, size_y - 1 - c.x);
        case 2:
            return coord(size_x - 1 - c.x, size_y - 1 - c.y);
        case 3:
            return coord(size_x - 1 - c.y, c.x);
        default:
            return c;
        }
    case move_shift:
        return coord(floor_mod(c.x - a_, size_x), floor_mod(c.y - b_, size_y));
    case move_offset:
        return coord(c.x - a_, c.y - b_);
    }
    return c;
}

std::map<int, coord> moved_starts(const std::map<int, coord>& starts, const tile_move& move,
                                  std::vector<int>* dropped) {
    std::map<int, coord> out;
    for (const auto& s : starts) {
        const coord c = move.to(s.second);
        if (move.on_new_grid(c))
            out.emplace(s.first, c);
        else if (dropped)
            dropped->push_back(s.first);
    }
    return out;
}
