// The tile a new map is made of; the copy of a map's edited layers.
#include "world/tile_layers.hpp"

#include "world/map.hpp"

#include <algorithm>

tile_values new_map_ocean(const map& m) {
    tile_values v;
    v.terrain = m.resconf.first_of_class(class_ocean);
    return v;
}

namespace {

template <typename T> void copy_grid(const buf2d<T>& from, buf2d<T>& to) {
    // Equal sizes alone are not enough: a grid without a buffer has nothing to copy into, so it
    // takes the assignment.
    if (to.size_x == from.size_x && to.size_y == from.size_y && to.data)
        std::copy_n(from.data.get(), from.cells(), to.data.get());
    else
        to = from;
}

} // namespace

void copy_edited_layers(const map& from, map& to, bool owners) {
    copy_grid(from.terrain, to.terrain);
    // Without owners, to.land_map keeps its contents and its size, so the five grids agree
    // afterwards only if that size already matched from's.
    if (owners)
        copy_grid(from.land_map, to.land_map);
    copy_grid(from.improv_map, to.improv_map);
    copy_grid(from.res_map, to.res_map);
    copy_grid(from.river, to.river);
    to.start_positions = from.start_positions;
    to.x_wrap = from.x_wrap;
    to.y_wrap = from.y_wrap;
}
