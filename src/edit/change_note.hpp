// What one change of the edited map touched, as the document tells it to the
// view, the minimap and the caption: some tiles' values, or the whole map.
#pragma once

#include "edit/map_tools.hpp"
#include "world/map_region.hpp"

#include <vector>

struct change_note {
    // The values that changed, in the order they were written (before is the
    // value that was there); empty for a whole map, or when only the name or
    // the saved mark changed (a save).
    map_changes tiles;
    // Rectangles rewritten in every layer (a paste, a cut, a clear, or their
    // undo), as map_region gives them: the top-left folded, running over the
    // seam on a wrapping axis. Their tiles may differ anywhere inside.
    std::vector<tile_rect> areas;
    // The map may differ anywhere: its size, wrapping or tables too.
    bool whole_map = false;
    // With whole_map: another map to look at (new, generated, recovered),
    // shown from its top-left corner; otherwise the view stays where it can.
    bool from_corner = false;

    bool touches_map() const { return whole_map || !tiles.empty() || !areas.empty(); }
};
