// One undoable step of editing: the values a press-to-release changed on the
// map, which it writes forwards (redo) or backwards (undo). The changes stay
// where the history keeps them; an edit only refers to its run of them.
#pragma once

#include "edit/map_tools.hpp"

#include <cstddef>

class map;

// Writes one changed value, from `from` to `to`, onto the map; for a start
// position, civilization `from` leaves the tile and `to` takes it.
void write_change(map& m, const map_change& c, int from, int to);

class map_edit {
public:
    using iterator = const map_change*;

    map_edit(iterator first, iterator last) : first(first), last(last) {}

    // Writes every change's after value, oldest first.
    void apply(map& m) const {
        for (iterator it = first; it != last; ++it)
            write_change(m, *it, it->before, it->after);
    }
    // Writes every change's before value, newest first.
    void revert(map& m) const {
        for (iterator it = last; it != first;) {
            --it;
            write_change(m, *it, it->after, it->before);
        }
    }
    std::size_t size() const { return std::size_t(last - first); }
    iterator begin() const { return first; }
    iterator end() const { return last; }
    // The changes revert writes, in its order: newest first, each from its
    // after value back to its before value.
    map_changes reverted() const {
        map_changes out;
        out.reserve(size());
        for (iterator it = last; it != first;) {
            --it;
            out.push_back(map_change{it->kind, it->x, it->y, it->after, it->before});
        }
        return out;
    }

private:
    iterator first;
    iterator last;
};
