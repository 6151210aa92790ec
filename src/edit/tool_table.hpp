// The editor's tools, one entry each: what a press on the map does, what
// erasing (the right button) does, and whether a drag repeats the press on
// every tile it enters. A new tool is a new entry.
#pragma once

#include "edit/map_tools.hpp"
#include "world/map_symmetry.hpp"

#include <string>

class map;

enum editor_tool {
    tool_terrain = 0,
    tool_resource = 1,
    tool_start_position = 2,
    tool_river = 3,
};

// The palette's choices a tool works with.
struct tool_settings {
    int value;      // terrain index, resource id, civilization index, or 0 for rivers
    int brush_size; // 1, 3, 5, 7, 9 or 15
    bool protect_coasts;
    // Mirrored painting: every tool passes the tiles it aims at through
    // edit_targets (mirrored_edit.hpp); start positions mirror to the
    // following of civ_count civilizations.
    symmetry_mode symmetry = symmetry_off;
    int civ_count = 0;
};

struct tool_entry {
    // What changed; a refused action also says why in *refusal (see map_tools).
    using action = map_changes (*)(map& m, int x, int y, const tool_settings& s,
                                   std::string* refusal);
    editor_tool tool;
    action press;
    action erase;
    bool drag_repeats;
};

// The entry of a tool (an editor_tool); null for any other number.
const tool_entry* find_tool(int tool);
