// Rearrangements of a grid of tiles: flips, clockwise quarter turns, cyclic shifts and
// offsets onto a grid of another size. Each tells where a tile goes and where a tile of the
// new grid comes from, so that the layers (by the second) and the start positions (by the
// first) of a map or of a block of tiles move alike.
#pragma once

#include "world/coord.hpp"
#include "world/tile_layers.hpp"

#include <map>
#include <vector>

// v modulo n in 0..n-1, for any sign of v (n > 0).
inline int floor_mod(int v, int n) {
    const int r = v % n;
    return r < 0 ? r + n : r;
}

class tile_move {
public:
    int size_x = 0; // the grid before
    int size_y = 0;
    int new_size_x = 0; // the grid after
    int new_size_y = 0;

    // (x, y) -> (w-1-x, y).
    static tile_move flip_x(int w, int h) { return tile_move(w, h, w, h, move_flip_x, 0, 0); }
    // (x, y) -> (x, h-1-y).
    static tile_move flip_y(int w, int h) { return tile_move(w, h, w, h, move_flip_y, 0, 0); }
    // quarters (taken modulo 4) clockwise quarter turns; one sends (x, y) to (h-1-y, x) on a
    // grid h wide and w high.
    static tile_move turn(int w, int h, int quarters);
    // (x, y) -> ((x+dx) mod w, (y+dy) mod h).
    static tile_move shift(int w, int h, int dx, int dy) {
        return tile_move(w, h, w, h, move_shift, dx, dy);
    }
    // (x, y) -> (x+ox, y+oy) on a grid of new_w by new_h; tiles may fall off it.
    static tile_move offset(int w, int h, int new_w, int new_h, int ox, int oy) {
        return tile_move(w, h, new_w, new_h, move_offset, ox, oy);
    }

    // Where tile c of the old grid lands (off the new grid for an offset that crops it).
    coord to(coord c) const;
    // Where tile c of the new grid comes from (off the old grid where an offset grows it).
    coord from(coord c) const;
    bool on_new_grid(coord c) const {
        return c.x >= 0 && c.x < new_size_x && c.y >= 0 && c.y < new_size_y;
    }
    bool swaps_sides() const { return kind_ == move_turn && (a_ % 2) != 0; }
    // Every tile lands on the new grid and every tile of it comes from one: flips, turns and
    // shifts.
    bool keeps_every_tile() const { return kind_ != move_offset; }

private:
    enum kind { move_flip_x, move_flip_y, move_turn, move_shift, move_offset };
    kind kind_ = move_offset;
    int a_ = 0; // turn: quarters; shift and offset: x amount
    int b_ = 0; // shift and offset: y amount

    tile_move(int w, int h, int nw, int nh, kind k, int a, int b)
        : size_x(w), size_y(h), new_size_x(nw), new_size_y(nh), kind_(k), a_(a), b_(b) {}
};

// Inline: the rearranging loops call these once a tile.
inline coord tile_move::to(coord c) const {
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

inline coord tile_move::from(coord c) const {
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

// The layers of from (a map or a tile_layers) moved; tiles a grown grid gains hold fill.
template <class Layers>
tile_layers moved_layers(const Layers& from, const tile_move& move, const tile_values& fill) {
    return rearranged(
        from, move.new_size_x, move.new_size_y,
        [&move](int x, int y) { return move.from(coord(x, y)); }, fill);
}

// Start positions moved with their tiles; those that fall off the new grid are left out
// and their civilizations added to *dropped when it is given.
std::map<int, coord> moved_starts(const std::map<int, coord>& starts, const tile_move& move,
                                  std::vector<int>* dropped);
