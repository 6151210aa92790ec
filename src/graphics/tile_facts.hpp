// What the map renderer reads of each tile, gathered a map row at a time for
// the view's columns (so that the tiles around a tile are read without
// searching the map's grids), and the key of a tile's composed ground.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <set>
#include <vector>

class map;
struct gui_resources;

enum tile_fact_flag {
    fact_inside = 1, // the tile lies on the map
    fact_river = 2,
    fact_water = 4, // its terrain is water
    fact_road = 8,
    fact_irrigation = 16,
    fact_mine = 32,
    fact_resident = 64, // a unit or a city stands there
};

struct tile_fact {
    int terrain;  // -1 outside the map
    int owner;    // -1 nobody
    int resource; // 0 none
    int flags;    // tile_fact_flag bits
};

// Three rows of facts, above, at and below one map row, for the view's
// columns -1 .. cols (index column + 1); rows already read are kept when the
// next row needs them.
class fact_rows {
public:
    // xs: the folded map column of each view column -1 .. cols.
    void reset(const map& m, const std::vector<int>& xs);
    // Reads (or keeps) the facts of the folded map rows up, y and down.
    void move_to(int up, int y, int down);
    const tile_fact* above() const { return rows[order[0]].data(); }
    const tile_fact* at() const { return rows[order[1]].data(); }
    const tile_fact* below() const { return rows[order[2]].data(); }

private:
    const map* source = nullptr;
    const std::vector<int>* columns = nullptr;
    std::vector<tile_fact> rows[3];
    int row_y[3] = {0, 0, 0};
    bool filled[3] = {false, false, false};
    int order[3] = {0, 1, 2};
    void read(int slot, int y);
};

// What composing a ground needs to know of the images at a tile size: which
// terrains are opaque and exactly a tile, whether the overlays lie within a
// tile, whether roads, irrigation, mines and resources are drawn at all,
// and per resource id up to the largest with an image whether it is drawn
// and can be composed (1) or must be drawn directly (2), or not (0).
struct ground_art {
    std::vector<char> terrain_fits;
    bool overlays_fit = true;
    bool small_overlays = true;
    std::vector<char> resource_state;

    void prepare(const gui_resources& res, const map& m,
                 const std::set<unsigned int>* known_advances, int tile_w, int tile_h,
                 bool small_overlays);
};

// The key of what draw_terrain_tile draws for the tile at index i of the
// middle row, when it can be drawn once and copied: bits 0-7 the terrain,
// 8-12 the river and which neighbours it joins, 13-14 irrigation or mine,
// 15 the road, 16-24 the roads around, 25-40 the resource shown. False when
// the tile must be drawn layer by layer.
bool ground_key(const fact_rows& facts, int i, const ground_art& art, std::uint64_t& key);
// Whether the tile's owner differs from that of a neighbour west, east,
// north or south.
bool has_border(const fact_rows& facts, int i);
