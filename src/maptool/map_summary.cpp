// Counting a map's grids for the summary.
#include "maptool/map_summary.hpp"

#include "world/map.hpp"

// Fills the summary in one pass over the terrain, resource and river grids, then derives the land
// count from the finished terrain histogram, so that step has to follow the loop.
map_summary summarize_map(const map& m) {
    map_summary s;
    s.width = m.size_x();
    s.height = m.size_y();
    s.wrap_x = m.x_wrapping();
    s.wrap_y = m.y_wrapping();
    s.tiles = (long long)m.terrain.cells();
    s.starts = m.start_positions;
    const int* terrain = m.terrain.data.get();
    const int* resources = m.res_map.data.get();
    const bool* rivers = m.river.data.get();
    long long by_resource_small[64] = {}; // the common ids, counted without a tree
    for (long long i = 0; i < s.tiles; ++i) {
        const int t = terrain[i];
        // A terrain index outside the table still counts in tiles but in no histogram slot, so it
        // never becomes land and lowers land_share.
        if (t >= 0 && t < max_terrain_types)
            ++s.terrain_tiles[t];
        s.river_tiles += rivers[i];
        const int r = resources[i];
        if (r > 0 && r < 64)
            ++by_resource_small[r];
        else if (r != 0)
            ++s.resource_tiles[r];
    }
    // Ids with a zero count are skipped, so the map holds only resources that occur.
    for (int r = 1; r < 64; ++r)
        if (by_resource_small[r])
            s.resource_tiles[r] += by_resource_small[r];
    for (int t = 0; t < max_terrain_types; ++t)
        if (!m.resconf.is_water(t))
            s.land_tiles += s.terrain_tiles[t];
    return s;
}

const char* wrapping_name(bool wrap_x, bool wrap_y) {
    if (wrap_x && wrap_y)
        return "columns and rows";
    return wrap_x ? "columns" : (wrap_y ? "rows" : "none");
}
