/*
 * Grows a continent by picking a frontier entry with each random number and, if it is not land
 * yet, making it land and adding its unvisited neighbours. Bits record the positions reached on
 * the widened grid, a set those beyond it. Each call of grow starts afresh except for land_, which
 * gathers the land of every call.
 */
#include "world/continent_grower.hpp"
#include "world/map.hpp"

#include <algorithm>

continent_grid::continent_grid(const map& m, int margin)
    : wrap(m.x_wrap), w(m.size_x()), h(m.size_y()), margin(wrap ? 0 : std::max(margin, 1)),
      row(w + 2 * this->margin), rows(std::uint32_t(row)) {}

continent_grower::continent_grower(const continent_grid& grid, map* write_at_once)
    : grid_(grid), visited_(grid.positions()), land_(visited_), write_to_(write_at_once),
      sea_(write_at_once ? write_at_once->resconf.first_of_class(class_sea) : 0),
      land_terrain_(write_at_once ? write_at_once->resconf.first_of_class(class_land) : 0) {}

void continent_grower::grow(const coord& seed, const std::vector<std::uint32_t>& numbers) {
    if (write_to_) {
        write_to_->set_terrain(seed.x, seed.y, land_terrain_);
        write_to_->make_coast_around(seed.x, seed.y, sea_);
    }
    frontier_.clear();
    far_.clear();
    far_visited_.clear();
    visited_.clear();
    frontier_.push_back(grid_.number(seed));
    for (std::size_t pass = 0; pass < numbers.size() && frontier_.size() != 0; ++pass) {
        const std::size_t cell = frontier_.locate(numbers[pass] % frontier_.size());
        const std::uint32_t reached = frontier_[cell];
        // Positions are marked when reached, not when added, so one can be in the frontier several
        // times. A repeat uses up its pass and stays in, still counting in later remainders.
        if (reached & far_entry ? !far_visited_.insert(far_[reached & ~far_entry]).second
                                : visited_.test(reached))
            continue;
        frontier_.erase(cell);
        if (reached & far_entry)
            grow_around(far_[reached & ~far_entry]);
        else
            grow_around(reached);
    }
    visited_.add_to(land_);
}

// A position on the widened grid is reached: it is land, and its unvisited neighbours join
// the frontier (left and right folded when columns wrap, up and down inside).
void continent_grower::grow_around(std::uint32_t p) {
    visited_.set(p);
    // With w 80 and margin 3 a row is 86 long: p 175 gives y 2 and x 175 - 172 - 3 = 0.
    const int y = int(grid_.rows.quotient(p));
    const int x = int(p - std::uint32_t(y) * grid_.rows.divisor()) - grid_.margin;
    if (write_to_) {
        write_to_->terrain.set(x, y, land_terrain_);
        write_to_->make_coast_around(x, y, sea_);
    }
    if (!grid_.wrap) { // before the room is taken: these may go to the side table
        add_position(coord(x - 1, y));
        add_position(coord(x + 1, y));
    }
    std::uint32_t spare[4];
    // Taken only after the add_position calls, whose push_back can move the blocks or fill the
    // place this points to.
    std::uint32_t* const room = frontier_.room_for_four();
    std::uint32_t* const next = room ? room : spare; // the unvisited neighbours, in order
    unsigned count = 0;
    auto keep = [&](std::uint32_t q) {
        // Written even if visited; count moves on only for an unvisited one, so the next candidate
        // overwrites the others.
        next[count] = q;
        count += !visited_.test(q);
    };
    const int w = grid_.w;
    if (grid_.wrap) {
        // The margin is 0 here and a row is w long: with w 80, p 160 at x 0 has 239 on its left.
        keep(x == 0 ? p + std::uint32_t(w - 1) : p - 1);
        keep(x == w - 1 ? p - std::uint32_t(w - 1) : p + 1);
    }
    if (y > 0)
        keep(p - std::uint32_t(grid_.row));
    if (y < grid_.h - 1)
        keep(p + std::uint32_t(grid_.row));
    if (room)
        frontier_.commit(count);
    else
        frontier_.append(spare, count);
}

// The same for a position beyond the margin (never on a grid whose columns wrap).
void continent_grower::grow_around(coord s) {
    add_position(coord(s.x - 1, s.y));
    add_position(coord(s.x + 1, s.y));
    if (s.y > 0)
        add_position(coord(s.x, s.y - 1));
    if (s.y < grid_.h - 1)
        add_position(coord(s.x, s.y + 1));
}

void continent_grower::add_position(const coord& c) {
    if (grid_.on_grid(c)) {
        const std::uint32_t p = grid_.number(c);
        if (!visited_.test(p))
            frontier_.push_back(p);
    } else if (far_visited_.count(c) == 0) {
        // The same coordinate may be stored here several times before it is reached; grow skips
        // the repeats through far_visited_.
        far_.push_back(c);
        frontier_.push_back(far_entry | std::uint32_t(far_.size() - 1));
    }
}
