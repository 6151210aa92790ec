// One continent at a time of the map generator's continent phase: grown from a seed over
// a frontier of neighbours, one random number a pass.
#pragma once

#include "world/continent_frontier.hpp"
#include "world/coord.hpp"
#include "world/fixed_divisor.hpp"

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

class map;

// The grid continents grow on: the map's, widened by a margin of columns on each side when
// columns do not wrap, since a continent may wander off such an edge (nothing is written
// there, but it goes on growing). A position is numbered on the widened grid. The coast
// needs the first column on each side, so the margin is at least one.
struct continent_grid {
    continent_grid(const map& m, int margin);
    bool on_grid(const coord& c) const {
        return c.x >= -margin && c.x < w + margin && c.y >= 0 && c.y < h;
    }
    std::uint32_t number(const coord& c) const {
        return std::uint32_t(c.x + margin) + std::uint32_t(c.y) * std::uint32_t(row);
    }
    std::size_t positions() const { return std::size_t(row) * std::size_t(h); }

    const bool wrap;
    const int w;
    const int h;
    const int margin;
    const int row;
    const fixed_divisor rows; // by the widened row length
};

// Grows one continent at a time and keeps the land of all it grew. Positions beyond the
// margin are rare; they are kept in a side table. A frontier entry is a position number
// or, with far_entry set, an index into the side table. Land that counts as ocean could
// be turned into coast again by a later tile, so for such a ruleset a map is given, and
// every tile is written on it as it is reached.
class continent_grower {
public:
    explicit continent_grower(const continent_grid& grid, map* write_at_once = nullptr);

    // The continent from a tile of the map, a pass for each number. The frontier never
    // runs out first: the continent is smaller than the grid, and a grid position next to
    // it that is not land yet is in the frontier.
    void grow(const coord& seed, const std::vector<std::uint32_t>& numbers);
    const position_bits& land() const { return land_; }

private:
    static constexpr std::uint32_t far_entry = std::uint32_t(1) << 30;

    void grow_around(std::uint32_t p);
    void grow_around(coord s); // a copy: adding positions may move the side table
    void add_position(const coord& c);

    const continent_grid& grid_;
    position_bits visited_; // this continent's
    position_bits land_;    // every continent's this grower grew
    map* const write_to_;
    const int sea_;
    const int land_terrain_;
    frontier_sequence frontier_;
    std::vector<coord> far_;
    std::set<coord> far_visited_;
};
