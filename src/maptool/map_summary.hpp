// What a map holds, counted once over its grids: size, wrapping, terrain and resource
// histograms, river tiles, land and the start positions. What `info` shows.
#pragma once

#include "rules/resource_configuration.hpp"
#include "world/coord.hpp"

#include <map>

class map;

struct map_summary {
    int width = 0;
    int height = 0;
    bool wrap_x = false;
    bool wrap_y = false;
    long long tiles = 0;
    long long land_tiles = 0;
    long long river_tiles = 0;
    long long terrain_tiles[max_terrain_types] = {}; // by terrain index
    std::map<int, long long> resource_tiles;         // by resource id, none (0) left out
    std::map<int, coord> starts;                     // by civilization id

    double land_share() const { return tiles ? double(land_tiles) / double(tiles) : 0.0; }
};

map_summary summarize_map(const map& m);

// "columns", "rows", "columns and rows" or "none".
const char* wrapping_name(bool wrap_x, bool wrap_y);
