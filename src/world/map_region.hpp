// Rectangles of tiles as plain functions: copy one (across the seam on a wrapping map) into
// a clipboard with every moving layer and the start positions inside, flip or turn the
// clipboard, and paste it or clear a rectangle to the new-map ocean. Pasting and clearing
// first give a region_edit, which apply_region_edit puts on the map and revert_region_edit
// takes back: the editor keeps it as its undo step. An edit holds one set of the area's
// values, the ones the map does not show, and applying or reverting swaps them with the
// map's, so a step costs one copy of its tiles.
#pragma once

#include "world/coord.hpp"
#include "world/tile_layers.hpp"

#include <map>
#include <string>
#include <vector>

class map;

// A rectangle of tiles: its top-left tile and its size. Its tiles are (x + i, y + j), folded
// by the map, so on a wrapping axis it may run over the seam.
struct tile_rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const tile_rect& o) const {
        return x == o.x && y == o.y && w == o.w && h == o.h;
    }
};

// The rectangle a drag from tile a to tile b covers (both included), from the smaller to
// the larger of each coordinate as given, unfolded: a view that shows the map across the
// seam gives positions past the last column, and the rectangle runs over the seam. The
// result is region_on_map's.
tile_rect rect_between(const map& m, coord a, coord b);
// Every tile of m.
tile_rect whole_map(const map& m);
// The part of r on m: on a wrapping axis the start folded and the length at most the side,
// on another axis cut at the edges. Empty when no tile of r is on the map.
tile_rect region_on_map(const map& m, const tile_rect& r);

struct map_clipboard {
    tile_layers tiles;           // the copied tiles, row-major from the top-left one
    std::map<int, coord> starts; // civilization -> its start's tile inside
    int size_x() const { return tiles.size_x(); }
    int size_y() const { return tiles.size_y(); }
    bool empty() const { return size_x() < 1 || size_y() < 1; }
};

// The tiles of region_on_map(m, r) and the start positions on them.
map_clipboard copy_region(const map& m, const tile_rect& r);
// (x, y) -> (w-1-x, y) inside the clipboard, its starts too.
void flip_clipboard_x(map_clipboard& c);
// (x, y) -> (x, h-1-y).
void flip_clipboard_y(map_clipboard& c);
// A quarter turn clockwise: (x, y) -> (h-1-y, x), the clipboard h wide and w high.
void turn_clipboard(map_clipboard& c);

// The tiles a paste or a clear writes, and the values it swaps with the map's.
struct region_edit {
    std::string refusal; // why nothing would change; empty when the edit can be applied
    tile_rect area;      // the written tiles: top-left folded, cut at non-wrapping edges
    bool applied = false;
    // area.w by area.h tiles, area's top-left first: the values the edit writes while it is
    // not applied, the ones it replaced while it is.
    tile_layers held;
    std::map<int, coord> held_starts; // likewise the whole table of start positions
    // Pasting: the ocean tiles just outside area next to land pasted on its border. The coast
    // rule of painting turns them into the first sea terrain; the caller applies it (painting
    // owns that rule), after apply_region_edit.
    std::vector<coord> coast_tiles;
    bool done() const { return refusal.empty(); }
};

// Pasting c with its top-left tile on at: the tiles beyond a non-wrapping edge are dropped,
// wrapping edges wrap. The start positions in the written area are replaced by the
// clipboard's (each pasted start moves its civilization's start there). Refused for an
// empty clipboard, one larger than the map, and one lying wholly off it.
region_edit paste_region(const map& m, const map_clipboard& c, coord at);
// Clearing region_on_map(m, r) to the new-map ocean and removing its start positions
// (cutting is copy_region, then this). Refused when r has no tile on the map.
region_edit clear_region(const map& m, const tile_rect& r);

// Swaps e's values and start positions with m's (owned land kept counted): apply when e is
// not applied, revert when it is; otherwise, and for a refused edit, nothing happens.
void apply_region_edit(map& m, region_edit& e);
void revert_region_edit(map& m, region_edit& e);
