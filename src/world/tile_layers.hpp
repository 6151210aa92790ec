// The layers that move with their tiles when a map or a piece of one is rearranged: terrain,
// land owners, improvements, resources and rivers, named as the map names its own grids so
// that one rearranging routine serves the map and a loose block of tiles alike.
#pragma once

#include "world/buf2d.hpp"
#include "world/coord.hpp"

#include <algorithm>
#include <cstddef>

class map;

// Every moving layer of one tile.
struct tile_values {
    int terrain = 0;
    int owner = -1;
    int improvements = 0;
    int resource = 0;
    bool river = false;

    bool operator==(const tile_values& o) const {
        return terrain == o.terrain && owner == o.owner && improvements == o.improvements &&
               resource == o.resource && river == o.river;
    }
    bool operator!=(const tile_values& o) const { return !(*this == o); }
};

// The tile a new map holds: the map's ocean (the first terrain of the ocean class), nobody's,
// without improvement, resource or river.
tile_values new_map_ocean(const map& m);

// The moving layers of a rectangle of tiles, row-major like the map's grids.
struct tile_layers {
    buf2d<int> terrain;
    buf2d<int> land_map;   // owner, -1 for nobody
    buf2d<int> improv_map; // improvement bits
    buf2d<int> res_map;    // resource id, 0 for none
    buf2d<bool> river;

    tile_layers() = default;
    tile_layers(int w, int h, const tile_values& fill)
        : terrain(w, h, fill.terrain), land_map(w, h, fill.owner),
          improv_map(w, h, fill.improvements), res_map(w, h, fill.resource),
          river(w, h, fill.river) {}

    int size_x() const { return terrain.size_x; }
    int size_y() const { return terrain.size_y; }
    tile_values at(int x, int y) const { return values_at(*this, x, y); }
    void put(int x, int y, const tile_values& v) {
        const std::size_t i = index(x, y);
        terrain.data[i] = v.terrain;
        land_map.data[i] = v.owner;
        improv_map.data[i] = v.improvements;
        res_map.data[i] = v.resource;
        river.data[i] = v.river;
    }
    std::size_t index(int x, int y) const {
        return std::size_t(x) + std::size_t(y) * std::size_t(terrain.size_x);
    }

    // The values of tile (x, y), inside the grid, of a map or of a tile_layers.
    template <class Layers> static tile_values values_at(const Layers& from, int x, int y) {
        const std::size_t i = std::size_t(x) + std::size_t(y) * std::size_t(from.terrain.size_x);
        return tile_values{from.terrain.data[i], from.land_map.data[i], from.improv_map.data[i],
                           from.res_map.data[i], from.river.data[i]};
    }
};

// Copies into `to` what an editor changes on a map: terrain, improvements, resources, rivers,
// the start positions and the wrap flags, with owners also the land owners; the tables and the
// unit and city layers stay as they are. A grid of to with from's size is overwritten in place,
// without allocating; another becomes a copy, of from's size.
void copy_edited_layers(const map& from, map& to, bool owners);

// True when the five grids of a map or a tile_layers have one size.
template <class Layers> bool layers_agree(const Layers& l) {
    auto same = [&](const auto& g) {
        return g.size_x == l.terrain.size_x && g.size_y == l.terrain.size_y;
    };
    return same(l.land_map) && same(l.improv_map) && same(l.res_map) && same(l.river);
}

// New layers of w by h tiles in which tile (x, y) holds the values of tile source(x, y) of
// from (a map or a tile_layers), or fill where source gives a tile outside from's grid.
template <class Layers, class Source>
tile_layers rearranged(const Layers& from, int w, int h, Source source, const tile_values& fill) {
    tile_layers to(w, h, fill);
    const int fw = from.terrain.size_x;
    const int fh = from.terrain.size_y;
    // In blocks of 64 by 64 tiles, so that a turn, which reads the old grid by columns,
    // stays in the cache.
    const int block = 64;
    for (int by = 0; by < h; by += block)
        for (int bx = 0; bx < w; bx += block)
            for (int y = by; y < std::min(by + block, h); ++y)
                for (int x = bx; x < std::min(bx + block, w); ++x) {
                    const coord s = source(x, y);
                    if (s.x < 0 || s.x >= fw || s.y < 0 || s.y >= fh)
                        continue;
                    const std::size_t i = std::size_t(x) + std::size_t(y) * std::size_t(w);
                    const std::size_t j = std::size_t(s.x) + std::size_t(s.y) * std::size_t(fw);
                    to.terrain.data[i] = from.terrain.data[j];
                    to.land_map.data[i] = from.land_map.data[j];
                    to.improv_map.data[i] = from.improv_map.data[j];
                    to.res_map.data[i] = from.res_map.data[j];
                    to.river.data[i] = from.river.data[j];
                }
    return to;
}
