// Writing one recorded change onto the map, in either direction.
#include "edit/map_edit.hpp"

#include "world/map.hpp"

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
        // Removes the civilization only while it still stands on this tile, so a position it has
        // since taken elsewhere survives. On either side -1 means nobody.
        if (from != -1 && m.get_civ_start_position(from) == coord(c.x, c.y))
            m.remove_civ_start_position(from);
        if (to != -1)
            m.set_civ_start_position(coord(c.x, c.y), to);
        break;
    case change_class_cache:
        // Here x is an index into the class cache, not a column.
        if (c.x >= 0 && c.x < terrain_class_count)
            m.resconf.class_cache[c.x] = to;
        break;
    }
}
