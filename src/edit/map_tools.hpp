// The editor's tools as plain functions on the map: each applies one action
// and returns the values it changed, oldest first, so that an undo history
// can replay them backwards without knowing about events or windows; a
// refused action also says why.
#pragma once

#include "world/coord.hpp"

#include <map>
#include <string>
#include <vector>

class map;

enum change_kind {
    change_terrain,        // before/after: terrain index
    change_resource,       // before/after: resource id, 0 none
    change_river,          // before/after: 0 or 1
    change_start_position, // before/after: civilization starting on the tile, -1 none
    // Not a tile: x names a terrain class, before/after the first terrain of
    // that class as the map's terrain table has it cached (-1 not yet looked up).
    change_class_cache,
};

// One changed value of one tile (coordinates folded by the map), or of the
// map's terrain-class cache.
struct map_change {
    change_kind kind;
    int x;
    int y;
    int before;
    int after;
};

using map_changes = std::vector<map_change>;

// The tools that can refuse an action say why in *refusal, when it is given,
// in words for the user ("Wheat cannot grow on Hills"); when they act, or
// have nothing to do (the tile shows already what was asked), they leave it
// as it is.

// Paints terrain t on one tile unless protect_coasts keeps water unchanged (a
// water tile, or water paint); drops a resource the new terrain may not carry
// and a river under water. False when protect_coasts kept the tile.
bool paint_tile(map& m, int x, int y, int t, bool protect_coasts, map_changes& out);

// The tiles of the square brush of side size (1, 3, 5, ... 15) centred on (x, y),
// column by column (x outer, y inner), as given: the map folds them when
// painting, a view when outlining them.
std::vector<coord> brush_tiles(int x, int y, int size);

// One tile of the terrain brush: paint_tile, then, when t is land, every
// ocean tile around it turns into sea (the first sea terrain). False when
// protect_coasts kept the tile.
bool paint_terrain_tile(map& m, int x, int y, int t, int sea, bool protect_coasts,
                        map_changes& out);
// Why protected coasts kept a tile: "Coasts cannot be painted while Protect coasts is on".
std::string protected_coasts_refusal();

// Paints the brush_tiles of brush_size, each by paint_terrain_tile, in their
// order. Refused when nothing changed because protect_coasts kept a tile.
map_changes paint_terrain(map& m, int x, int y, int t, int brush_size, bool protect_coasts,
                          std::string* refusal = nullptr);
// When painting several tiles reports that protected coasts kept some: only
// when nothing changed at all (a brush stroke), or for any tile kept (a line,
// a fill, where the user cannot see which tiles were meant).
enum coast_refusal { refuse_if_nothing_changed, refuse_if_any_kept };
// The same on any tiles (a brush's footprint passed through edit_targets, a
// line, a fill), in their order.
map_changes paint_terrain_tiles(map& m, const std::vector<coord>& tiles, int t, bool protect_coasts,
                                std::string* refusal = nullptr,
                                coast_refusal when = refuse_if_nothing_changed);

// Places resource id where the resource table allows it on the tile's terrain.
map_changes place_resource(map& m, int x, int y, int id, std::string* refusal = nullptr);
// Removes the tile's resource only when it is id.
map_changes erase_resource(map& m, int x, int y, int id);

// A press with the start-position tool for civilization civ: on a tile where a
// city could be founded, a free tile becomes civ's start (moving it) and a
// taken one is freed, whoever starts there.
map_changes place_start_position(map& m, int x, int y, int civ, std::string* refusal = nullptr);
// Moves civ's start position to the tile `to`: refused where a city could not
// be founded, or where another civilization starts; nothing without a start.
map_changes move_start_position(map& m, int civ, coord to, std::string* refusal = nullptr);
// One start of a move of several: civ's start goes to the tile `to`.
struct start_move {
    int civ;
    coord to;
};
// Moves every civ of moves at once (a civilization without a start gets one),
// the tiles distinct: refused, nothing changed, where one tile cannot hold a
// city or a civilization that does not move starts there.
map_changes move_start_positions(map& m, const std::vector<start_move>& moves,
                                 std::string* refusal = nullptr);
// Removes the start position on the tile only when it is civ's.
map_changes erase_start_position(map& m, int x, int y, int civ);

// The start positions of every civilization that moved since before, as
// changes of the tiles they left and then of the tiles they took.
void note_start_positions(const map& m, const std::map<int, coord>& before, map_changes& out);

// Rivers run on land only; erasing works anywhere.
map_changes place_river(map& m, int x, int y, std::string* refusal = nullptr);
map_changes erase_river(map& m, int x, int y);
