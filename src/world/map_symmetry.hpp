// Symmetry as a projection of tiles: a tile and its mirror images about the map's centre
// lines (left-right, top-bottom, both, or a half turn), and the civilizations whose start
// positions mirror a civilization's start. Mirrored painting projects the tiles of an edit
// before applying it, as a brush does; symmetrizing a map copies its kept part onto the rest.
#pragma once

#include "world/coord.hpp"

#include <string>
#include <vector>

class map;

enum symmetry_mode {
    symmetry_off,
    symmetry_lr,     // (x, y) and (W-1-x, y)
    symmetry_tb,     // (x, y) and (x, H-1-y)
    symmetry_quad,   // both lines: four tiles
    symmetry_rot180, // (x, y) and (W-1-x, H-1-y)
};

// "off", "lr", "tb", "quad", "rot180".
const char* symmetry_name(symmetry_mode mode);
// The words of the status line: "off", "mirror left-right", "mirror top-bottom",
// "four-way", "180-degree rotation".
const char* symmetry_label(symmetry_mode mode);
// The mode of a symmetry_name; false for any other text.
bool parse_symmetry(const std::string& name, symmetry_mode& out);
// The mode after mode in the cycle off, lr, tb, quad, rot180, off.
symmetry_mode next_symmetry(symmetry_mode mode);

// One mirror image of a tile; step is the civilization step its start mirrors to (1, 2, 3).
struct mirror_image {
    coord tile;
    int step;
};

// The mirror images of tile c (folded by m first) on m, without c itself: lr and rot180 one,
// tb one, quad the left-right, the top-bottom and the opposite image (steps 1, 2, 3). An
// image that equals c or an earlier image (a tile on a centre line) is left out; off gives
// none.
std::vector<mirror_image> mirror_images(const map& m, symmetry_mode mode, coord c);

// The projection of a set of tiles: each tile (folded) and then its mirror images, every
// tile once, in that order.
std::vector<coord> symmetric_tiles(const map& m, symmetry_mode mode,
                                   const std::vector<coord>& tiles);

// The civilization step places after civ in the ruleset's order of civ_count
// civilizations, wrapping around: (civ + step) mod civ_count. -1 when civ is not one of
// them or the step comes back to civ.
int mirrored_civ(int civ, int step, int civ_count);

// A start position that mirrors another.
struct mirrored_start {
    int civ;
    coord tile;
};

// The start positions that mirror civ's start on c: each mirror image for the civilization
// of its step, each civilization once (the first image), never civ itself.
std::vector<mirrored_start> mirrored_starts(const map& m, symmetry_mode mode, int civ, coord c,
                                            int civ_count);

// The tile of the kept part that tile c (inside a w by h map) copies when symmetrizing:
// lr keeps the columns x < ceil(w/2), tb the rows y < ceil(h/2), quad both; rot180 keeps
// the rows y < floor(h/2) and, on an odd middle row, its columns x < ceil(w/2). A kept
// tile gives itself.
coord symmetry_source(symmetry_mode mode, int w, int h, coord c);
