// Mirrored painting in the edit layer: the one projection every edit's target tiles pass
// through before they are changed (the brush's footprint, a resource or river tile, a line
// or a fill), the start positions a placement mirrors to, and a paste at its mirror images.
#pragma once

#include "edit/map_tools.hpp"
#include "world/map_region.hpp"
#include "world/map_symmetry.hpp"

#include <string>
#include <vector>

class map;

// The tiles an edit aimed at footprint is applied to: each footprint tile, folded, then its
// mirror images under mode, every tile once (symmetric_tiles). With symmetry_off the
// footprint alone.
std::vector<coord> edit_targets(const map& m, symmetry_mode mode,
                                const std::vector<coord>& footprint);

// A start-position press for civ at (x, y) (place_start_position), mirrored: when it gave
// civ the tile, each following civilization of mirrored_starts gets its image where a city
// may be founded and nobody else starts; when it freed the tile, the images' starts of the
// owner's following civilizations go too.
map_changes place_mirrored_start(map& m, int x, int y, int civ, symmetry_mode mode, int civ_count,
                                 std::string* refusal = nullptr);
// A start dragged: civ's start moves to `to` (move_start_position) and each following
// civilization of mirrored_starts to its image of `to` (an image on `to` itself or on an
// earlier one's tile left out), all at once; refused, nothing moved, where one of the tiles
// cannot hold a city or another civilization starts.
map_changes move_mirrored_start(map& m, int civ, coord to, symmetry_mode mode, int civ_count,
                                std::string* refusal = nullptr);
// Removes civ's start at (x, y) and the following civilizations' starts on its images.
map_changes erase_mirrored_start(map& m, int x, int y, int civ, symmetry_mode mode, int civ_count);

// How one mirror image of mode moves a rectangle: flipped across, down, and the civilization
// step its starts mirror to (as mirror_images gives them).
struct mirror_flip {
    bool flip_x;
    bool flip_y;
    int step;
};
std::vector<mirror_flip> mirror_flips(symmetry_mode mode);

// For map_document::apply_regions: pastes c with its top-left tile on at and, under mode,
// at its mirror images (the clipboard flipped as the image flips, its starts given to the
// following civilizations), the images first so that the paste itself lies where it was
// aimed; then the coast rule of painting (paint_tile with protect_coasts) on the ocean tiles
// outside every pasted rectangle next to pasted land. Each applied region edit joins
// applied. Refused (nothing changed) as paste_region refuses the paste itself.
map_changes paste_mirrored(map& m, const map_clipboard& c, coord at, symmetry_mode mode,
                           int civ_count, bool protect_coasts, std::vector<region_edit>& applied,
                           std::string* refusal = nullptr);
// For map_document::apply_regions: clears r to the new-map ocean without its starts.
map_changes clear_rectangle(map& m, const tile_rect& r, std::vector<region_edit>& applied,
                            std::string* refusal = nullptr);
