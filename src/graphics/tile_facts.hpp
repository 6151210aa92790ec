// What the map renderer reads of each tile, gathered a map row at a time for
// the view's columns (so that the tiles around a tile are read without
// searching the map's grids), and the key of a tile's composed ground.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <list>
#include <set>
#include <vector>

class city;
class map;
class unit;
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
    int resident; // index of its units and city in the rows' list, -1 none or not listed
};

// A tile's units and city, as the map's sparse layers hold them.
struct resident_cell {
    int y, x;
    const std::list<unit*>* units; // null: none
    const city* town;              // null: none
    bool operator<(const resident_cell& o) const { return y != o.y ? y < o.y : x < o.x; }
};

// Three rows of facts, above, at and below one map row, for the view's
// columns -1 .. cols (index column + 1); rows already read are kept when the
// next row needs them.
class fact_rows {
public:
    // xs: the folded map column of each view column -1 .. cols; ys: the
    // folded map rows that will be read.
    void reset(const map& m, const std::vector<int>& xs, const std::vector<int>& ys);
    // Reads (or keeps) the facts of the folded map rows up, y and down.
    void move_to(int up, int y, int down);
    // Asks the processor to fetch the grids' cells of folded map row y
    // that a later move_to reads, while the current row is drawn.
    void prefetch(int y) const;
    const tile_fact* above() const { return rows[order[0]].data(); }
    const tile_fact* at() const { return rows[order[1]].data(); }
    const tile_fact* below() const { return rows[order[2]].data(); }
    // Per column, what ground keys read of the three rows (column_code bits).
    const std::uint8_t* codes() const { return column_codes.data(); }
    // The units (null: none) and the city (null: none) on the tile of fact f at (x, y).
    const std::list<unit*>* units_on(const tile_fact& f, int x, int y) const;
    const city* city_on(const tile_fact& f, int x, int y) const;

private:
    const map* source = nullptr;
    const std::vector<int>* columns = nullptr;
    int first_x = 0, last_x = -1; // the map columns read lie in first_x .. last_x
    std::vector<tile_fact> rows[3];
    int row_y[3] = {0, 0, 0};
    bool filled[3] = {false, false, false};
    int order[3] = {0, 1, 2};
    // The cells of those rows that hold a unit or a city, as (row, column)
    // in order, gathered once from the map's sparse layers; when there are
    // more of them than tiles to read, each tile is looked up instead.
    std::vector<resident_cell> residents;
    bool residents_listed = false;
    std::vector<int> resident_column;       // by map column, while a row is read: index + 1
    std::vector<std::uint8_t> row_codes[3]; // of each row, as for the row above
    std::vector<std::uint8_t> column_codes;
    void list_residents(const std::vector<int>& ys);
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

// A column's roads and rivers or water (which rivers join) in the rows
// above, at and below the one being drawn: bits 0-2 roads, 3-5 joining.
enum column_code_bit {
    code_road_up = 1,
    code_road_at = 2,
    code_road_down = 4,
    code_join_up = 8,
    code_join_at = 16,
    code_join_down = 32,
};

// The rows above, at and below the one being drawn, read once per row.
struct fact_window {
    const tile_fact* up;
    const tile_fact* at;
    const tile_fact* down;
    const std::uint8_t* codes;
    explicit fact_window(const fact_rows& f)
        : up(f.above()), at(f.at()), down(f.below()), codes(f.codes()) {}
};

// The key of what draw_terrain_tile draws for the tile at index i of the
// middle row, when it can be drawn once and copied: bits 0-7 the terrain,
// 8-12 the river and which neighbours it joins, 13-14 irrigation or mine,
// 15 the road, 16-24 the roads around, 25-40 the resource shown. False when
// the tile must be drawn layer by layer. Inline and written without
// branches on the tile's features where it can be: it runs for every tile
// of a frame, and the features vary from tile to tile.
inline bool ground_key(const fact_window& w, int i, const ground_art& art, std::uint64_t& key) {
    const tile_fact& f = w.at[i];
    const int t = f.terrain;
    if (!(f.flags & fact_inside) || t < 0 ||
        static_cast<std::size_t>(t) >= art.terrain_fits.size() || !art.terrain_fits[std::size_t(t)])
        return false;
    auto bit = [](int flags, int mask) { return std::uint64_t((flags & mask) != 0); };
    const std::uint64_t river = bit(f.flags, fact_river);
    const std::uint64_t west = w.codes[i - 1], here = w.codes[i], east = w.codes[i + 1];
    const std::uint64_t river_bits =
        (1u | bit(int(here), code_join_up) << 1 | bit(int(west), code_join_at) << 2 |
         bit(int(east), code_join_at) << 3 | bit(int(here), code_join_down) << 4) &
        (0 - river);
    key = std::uint64_t(t) | river_bits << 8;
    if (!art.small_overlays)
        return art.overlays_fit || river == 0;
    const std::uint64_t irrigation = bit(f.flags, fact_irrigation);
    const std::uint64_t mine = bit(f.flags, fact_mine) & (irrigation ^ 1);
    const std::uint64_t road = bit(f.flags, fact_road);
    // Bit 3 * dx + dy: a road at column i + dx - 1 of row dy (above, at, below).
    const std::uint64_t roads = (west & 7) | (here & 7) << 3 | (east & 7) << 6;
    key |= irrigation << 13 | mine << 14 | ((1u | roads << 1) & (0 - road)) << 15;
    if (!art.overlays_fit && (key >> 8) != 0)
        return false;
    const std::size_t states = art.resource_state.size();
    const std::size_t r = static_cast<std::size_t>(f.resource); // none, 0, and negatives: index 0
    const std::size_t ri = r < states ? r : 0;
    const int state = states > 0 ? art.resource_state[ri] : 0;
    // A missing image fails to blit: that is drawn, and reported, directly.
    if (state == 2)
        return false;
    key |= (std::uint64_t(ri) << 25) & (0 - std::uint64_t(state == 1));
    return true;
}

// What row_ground_keys gives a tile that must be drawn layer by layer.
constexpr std::uint64_t no_ground_key = ~std::uint64_t(0);

// The ground keys of view columns 0 .. n - 1 of the middle row (fact index
// column + 1), or no_ground_key: one tight loop a row, kept apart from the
// drawing loop.
void row_ground_keys(const fact_window& w, int n, const ground_art& art, std::uint64_t* keys);

// Whether the tile's owner differs from that of a neighbour west, east,
// north or south.
inline bool has_border(const fact_window& w, int i) {
    const int owner = w.at[i].owner;
    return ((w.at[i - 1].owner != owner) | (w.at[i + 1].owner != owner) | (w.up[i].owner != owner) |
            (w.down[i].owner != owner)) != 0;
}
