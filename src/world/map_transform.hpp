// Whole-map transforms as plain functions: resize about an anchor, cyclic shift, flips,
// clockwise turns and symmetrizing. Every layer moves with its tiles (terrain, land owners,
// improvements, resources, rivers, start positions); the tables stay, the owned land is
// counted anew. A refused transform says why and leaves the map exactly as it was. The map
// tool applies them in turn; the editor wraps each as one undo step.
#pragma once

#include "world/coord.hpp"
#include "world/map_symmetry.hpp"

#include <string>
#include <vector>

class map;

// Where the old map lies on the resized one: north-west, north, ..., centre, ..., south-east.
enum resize_anchor {
    anchor_nw,
    anchor_n,
    anchor_ne,
    anchor_w,
    anchor_c,
    anchor_e,
    anchor_sw,
    anchor_s,
    anchor_se,
};

// "nw", "n", "ne", "w", "c", "e", "sw", "s", "se".
const char* anchor_name(resize_anchor a);
bool parse_anchor(const std::string& name, resize_anchor& out);
// Where the old top-left tile lands when a w by h map is resized to new_w by new_h: x 0 for
// the west anchors, new_w - w for the east ones, floor((new_w - w) / 2) between; y likewise.
coord anchor_offset(resize_anchor a, int w, int h, int new_w, int new_h);

enum transform_kind {
    transform_resize,     // to x by y tiles about anchor
    transform_shift,      // by x, y, cyclic
    transform_flip_x,     // left-right
    transform_flip_y,     // top-bottom
    transform_rotate,     // x degrees clockwise: 90, 180 or 270
    transform_symmetrize, // copy the kept part of symmetry onto the rest
};

// One transform with its values, as the map tool's options and the editor's dialog give it.
struct map_transform {
    transform_kind kind = transform_flip_x;
    int x = 0; // resize: the new width; shift: DX; rotate: degrees
    int y = 0; // resize: the new height; shift: DY
    resize_anchor anchor = anchor_c;
    symmetry_mode symmetry = symmetry_lr;
};

// "resize 120x80 about c", "shift 5,-3", "flip-x", "flip-y", "rotate 90", "symmetrize quad".
std::string describe_transform(const map_transform& t);

struct transform_result {
    std::string refusal;              // why nothing changed; empty when the map changed
    std::vector<int> removed_starts;  // civilizations that had a start position and lost it
    std::vector<int> mirrored_starts; // symmetrize: civilizations given a mirrored start
    bool done() const { return refusal.empty(); }
};

// Why no transform may move m's tiles, or "": a map without tiles, with layers of different
// sizes, or with units or cities on it (transforms do not move those).
std::string transform_refusal(const map& m);

// Applies t; civ_count (the ruleset's civilizations, in order) is for symmetrize.
transform_result transform_map(map& m, const map_transform& t, int civ_count);

// w and h from min_map_side to max_map_side; the new area is the new-map ocean and the
// starts that fall outside are removed. Refused when that would drop every start.
transform_result resize_map(map& m, int w, int h, resize_anchor a);
// (x, y) -> ((x+dx) mod W, (y+dy) mod H), whatever the wrap flags.
transform_result shift_map(map& m, int dx, int dy);
// (x, y) -> (W-1-x, y).
transform_result flip_map_x(map& m);
// (x, y) -> (x, H-1-y).
transform_result flip_map_y(map& m);
// degrees 90, 180 or 270 clockwise; 90 sends (x, y) to (H-1-y, x) on a map H wide and W
// high. 90 and 270 swap the wrap flags with the sides.
transform_result rotate_map(map& m, int degrees);
// Copies the part mode keeps (symmetry_source) onto its mirror images. The starts in the
// kept part stay and mirror to the following civilizations (mirrored_starts), unless the
// civilization has a kept start itself or the tile is taken; those in the overwritten part
// are removed. Refused for symmetry_off and when no start would be left.
transform_result symmetrize_map(map& m, symmetry_mode mode, int civ_count);
