// Where tiles go under each rearrangement of a grid, and back.
#include "world/tile_moves.hpp"

// Builds quarter turns and carries start positions through a tile_move under their old keys;
// quarters reduce to 0..3, so -1 becomes 3, and an odd count swaps width and height.
tile_move tile_move::turn(int w, int h, int quarters) {
    const int q = floor_mod(quarters, 4);
    return q % 2 ? tile_move(w, h, h, w, move_turn, q, 0) : tile_move(w, h, w, h, move_turn, q, 0);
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
