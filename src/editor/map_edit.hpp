// One undoable step of editing: the values a press-to-release changed on the
// map, which it can write forwards (redo) or backwards (undo).
#pragma once

#include "editor/map_tools.hpp"

#include <cstddef>
#include <cstdint>

class map;

class map_edit {
public:
    map_changes changes; // in the order they were made
    std::uint64_t id;    // names the map state this step leads to

    map_edit(map_changes changes, std::uint64_t id);

    // Writes every change's after value, oldest first.
    void apply(map& m) const;
    // Writes every change's before value, newest first.
    void revert(map& m) const;
    // The memory the step holds.
    std::size_t bytes() const;
};

// Writes one changed value, from `from` to `to`, onto the map; for a start
// position, civilization `from` leaves the tile and `to` takes it.
void write_change(map& m, const map_change& c, int from, int to);
