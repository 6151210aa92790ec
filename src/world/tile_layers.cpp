// The tile a new map is made of.
#include "world/tile_layers.hpp"

#include "world/map.hpp"

tile_values new_map_ocean(const map& m) {
    tile_values v;
    v.terrain = m.resconf.first_of_class(class_ocean);
    return v;
}
