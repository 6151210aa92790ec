// How far a tile lies from the sea: the goal test of the search towards water, the order in
// which that search visits positions, and the distance measure built on that order.
#pragma once

#include "world/coord.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

class map;

// Goal test: a water tile (the position is folded by the map).
struct sea_picker {
    const map* game_map;
    explicit sea_picker(const map* m) : game_map(m) {}
    bool operator()(const coord& c) const;
};

// The order in which the all-eight search with unit costs and no heuristic closes positions,
// as offsets from its start, with the predecessor of each. Neither the neighbour rule, nor
// the costs, nor the heap look at the terrain or at where the search runs, so every such
// search closes the same offsets in the same order until its goal test passes; the terrain
// only decides where it stops. Layer k holds the offsets at Chebyshev distance k, all closed
// before layer k + 1. One shared order is extended on demand.
class all_eight_order {
public:
    // The shared order holding at least the layers 0..layer.
    static const all_eight_order& covering(int layer);

    int layer_count() const { return int(layer_begin_.size()) - 1; }
    std::size_t begin_of(int layer) const { return layer_begin_[layer]; }
    std::size_t end_of(int layer) const { return layer_begin_[layer + 1]; }
    coord offset(std::size_t i) const { return coord(offsets_[i].dx, offsets_[i].dy); }
    // The step from an offset back to its predecessor; (0, 0) for the start.
    coord step_back(const coord& offset) const;

private:
    void build(int layers);
    struct packed_offset {
        std::int16_t dx;
        std::int16_t dy;
    };
    int radius_ = -1;
    std::vector<packed_offset> offsets_;
    std::vector<std::size_t> layer_begin_{0};
    std::vector<std::uint8_t> back_; // per offset of the square: 3 * (dx + 1) + (dy + 1)
};

// The map's distance_to_sea: the number of positions on the path that the all-eight search
// finds to the nearest water, plus 2 for each mountain on it; 0 when there is no water. The
// search never looks further than any water tile of the map can lie, so a map without water
// ends it instead of running forever.
class sea_distance {
public:
    explicit sea_distance(const map& m) : game_map_(m) {}
    // One tile, searched layer by layer.
    int operator()(int x, int y) const;

private:
    const map& game_map_;
};

// distance_to_sea of every tile of the grid, held at most cap, for a map whose water and
// mountains do not change while it is used (the climate measures cannot tell distances
// from climate_distance_cap on apart). A tile's distance is at least one more than its
// Chebyshev distance to the nearest water, so a distance transform to that depth finds
// the tiles below the cap, and each of their searches only looks at one layer; the
// terrain is read from a copy padded by that depth, with the map's folding applied.
class sea_distance_field {
public:
    sea_distance_field(const map& m, int cap); // cap from 2 to 200
    int at(int x, int y);                      // a tile on the grid; each is searched once

private:
    // Bits, so that or-ing kinds tells whether any of them is water.
    enum kind : std::uint8_t { kind_land = 0, kind_water = 1, kind_mountains = 2 };
    static constexpr std::uint8_t unknown = 255;
    int w_ = 0;
    int h_ = 0;
    int cap_ = 0;
    int deepest_ = 0; // the deepest layer whose distances can lie below the cap
    bool any_water_ = false;
    int pad_ = 0;
    int padded_w_ = 0;
    std::vector<std::uint8_t> steps_;  // per tile: Chebyshev distance to water, or deeper
    std::vector<std::uint8_t> cached_; // per tile: the distance, unknown until searched
    std::vector<std::uint8_t> kinds_;  // padded grid of kind values
    const all_eight_order* order_ = nullptr;
    std::vector<std::ptrdiff_t> reach_; // per order index: the step to it in kinds_
};
