// Writing recorded changes back onto the map, in either direction.
#include "editor/map_edit.hpp"

#include "world/map.hpp"

#include <utility>

// Replays one recorded step on the map in either direction. The constructor takes over the change
// list and trims its spare capacity; apply and revert then walk it in opposite orders, swapping
// the old and new values they pass to write_change.
map_edit::map_edit(map_changes changes_, std::uint64_t id_)
    : changes(std::move(changes_)), id(id_) {
    changes.shrink_to_fit();
}

void map_edit::apply(map& m) const {
    for (const map_change& c : changes)
        write_change(m, c, c.before, c.after);
}

void map_edit::revert(map& m) const {
    // Order matters when one tile changed twice: for 3 to 5, then 5 to 7, going backwards writes 5
    // and then 3, while going forwards would end on 5.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
        write_change(m, *it, it->after, it->before);
}

std::size_t map_edit::bytes() const {
    return sizeof(map_edit) + changes.capacity() * sizeof(map_change);
}

void write_change(map& m, const map_change& c, int from, int to) {
    switch (c.kind) {
    case change_terrain:
        m.set_terrain(c.x, c.y, to);
        break;
    case change_resource:
        m.set_resource(c.x, c.y, to);
        break;
    case change_river:
        m.set_river(c.x, c.y, to != 0);
        break;
    case change_start_position:
        // Removed only if the civilization still starts on this tile, so a start set elsewhere
        // meanwhile is kept; -1 stands for no civilization.
        if (from != -1 && m.get_civ_start_position(from) == coord(c.x, c.y))
            m.remove_civ_start_position(from);
        if (to != -1)
            m.set_civ_start_position(coord(c.x, c.y), to);
        break;
    }
}
