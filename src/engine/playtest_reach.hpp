// The tiles a unit reaches within a number of steps, breadth first on flat arrays of
// offsets from its tile: the same tiles and steps as the game's search with one per step.
#pragma once

#include "engine/pathfinding.hpp"
#include "world/coord.hpp"

#include <vector>

// The largest reach the flat arrays hold.
constexpr int playtest_steps_radius = 12;

struct reached_tile {
    coord tile;
    int steps = 0;
    int from = -1; // index of the tile it is first reached from, among those found; -1: the start
};

// Returned by steps_within when it cannot search.
constexpr int playtest_steps_unfit = -2;

// Appends every tile within reach steps of start (folded) by the rule's neighbours, the
// start first with 0 steps, a tile after the one it is reached from, nearer ones first:
// breadth first, the neighbours of a tile in the fixed order of eight_neighbours. With a
// stop test it ends at the first tile that passes and returns its index; otherwise, or
// when none passes, -1. playtest_steps_unfit, with nothing appended, when the reach is
// above playtest_steps_radius or a wrapping side of the map is too short for every offset
// to be a tile of its own; the caller then searches otherwise. The rule must have no
// filter and no attack target.
int steps_within(const unit_neighbours& rule, const coord& start, int reach,
                 std::vector<reached_tile>& out, const tile_test* stop = nullptr);
