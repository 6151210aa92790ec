// The editor's rectangle selection, clipboard, floating paste and symmetry mode, and the
// status lines that tell them.
#pragma once

#include "world/coord.hpp"
#include "world/map_region.hpp"
#include "world/map_symmetry.hpp"

#include <string>
#include <vector>

struct region_state {
    bool armed = false;      // R was pressed: the next left drag selects
    bool dragging = false;   // that drag is held
    bool press_held = false; // the held press selected or placed: its drag paints nothing
    coord drag_from;         // where it began, unfolded (past the last column across the seam)
    tile_rect selection;     // empty when nothing is selected
    map_clipboard clipboard;
    bool floating = false; // the clipboard follows the pointer until placed or dropped
    symmetry_mode symmetry = symmetry_off;
};

// "Symmetry: four-way" while a mode is on, "Selection: W x H" while a rectangle is selected,
// "Pasting W x H" while the clipboard floats; none otherwise.
std::vector<std::string> region_status_lines(const region_state& r);
