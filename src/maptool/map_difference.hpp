// Where two maps differ: size and wrapping, the tiles that differ per layer over the area
// both cover, the start positions, the two tables, and the first changed tiles.
#pragma once

#include "world/coord.hpp"

#include <string>
#include <vector>

class map;

enum map_layer {
    layer_terrain,
    layer_resources,
    layer_rivers,
    layer_improvements,
    layer_owners,
    map_layer_count,
};

const char* layer_name(map_layer l); // "terrain", "resources", ...

struct tile_change {
    coord tile;
    map_layer layer;
    std::string before; // the value in the first map, by name where it has one
    std::string after;
};

struct start_change {
    int civ;
    coord before; // (-1, -1) for none
    coord after;
};

struct map_difference {
    bool size_differs = false;
    bool wrap_differs = false;
    long long tiles[map_layer_count] = {}; // differing tiles per layer, in the common area
    std::vector<start_change> starts;
    bool terrain_table_differs = false;
    bool resource_table_differs = false;
    std::vector<tile_change> first_changes; // in row order, at most the number asked for

    bool equal() const;
};

map_difference compare_maps(const map& a, const map& b, std::size_t max_changes);
