// What the sidebar says about the tool in use and about the palette button
// under the pointer.
#include "editor/editor_window.hpp"

#include "edit/game_data.hpp"
#include "editor/status_line.hpp"
#include "engine/game_container.hpp"
#include "world/map.hpp"

namespace {

// Turns the editor's current tool and a pointer position into short texts for the sidebar.
// tool_lines and tool_line both name the tool through tool_name, so the long and the one-line form
// agree. palette_names tests the pointer against the rectangles kept in layout, group by group,
// and returns the lines for the first button that contains it, or none. Nothing here changes the
// editor: the texts are built anew from its state on each call.
std::string brush_name(int size) {
    return "Brush " + std::to_string(size) + "x" + std::to_string(size);
}

// "Grows on" and the terrains, a line each (a resource has at most four), or
// that it grows nowhere.
std::vector<std::string> grows_on(const map& m, int id) {
    const auto it = m.rmap.find(id);
    std::vector<std::string> lines;
    // An id missing from rmap skips the loop altogether, so it too ends as "Grows nowhere";
    // terrains without a name are passed over.
    for (int t = 0; it != m.rmap.end() && t < max_terrain_types; ++t)
        if (!m.resconf.resource_name[t].empty() && it->second.allowed_on(t))
            lines.push_back(terrain_name(m, t));
    lines.insert(lines.begin(), lines.empty() ? "Grows nowhere" : "Grows on");
    return lines;
}

// What value means depends on tool: a terrain, a resource or a civilization. The default case
// ignores it.
std::string tool_name(const map& m, const game_container& game, int tool, int value) {
    switch (tool) {
    case tool_terrain:
        return terrain_name(m, value);
    case tool_resource:
        return resource_name(m, value);
    case tool_start_position:
        return "Start of " + civ_name(game, value);
    default:
        return "River";
    }
}

const char* mode_name(int mode) {
    return mode == mode_fill ? "fill" : "brush";
}

} // namespace

std::vector<std::string> editor_window::tool_lines() const {
    return {"Tool: " + tool_name(world(), *game->game_state, tool, tool_value),
            std::string("Mode: ") + mode_name(mode), brush_name(brush_size)};
}

std::string editor_window::tool_line() const {
    const std::string name = tool_name(world(), *game->game_state, tool, tool_value);
    return name + ", " +
           (mode == mode_fill ? "fill"
                              : std::to_string(brush_size) + "x" + std::to_string(brush_size));
}

std::vector<std::string> editor_window::palette_names(int px, int py) const {
    if (px < 0 || px >= sidebar_size * tile_w)
        return std::vector<std::string>();
    const map& m = world();
    for (int t = 0; t < max_terrain_types && !m.resconf.resource_name[t].empty(); ++t)
        if (layout.terrain(t).contains(px, py))
            return {terrain_name(m, t)};
    for (const auto& r : layout.resources)
        if (r.second.contains(px, py)) {
            std::vector<std::string> lines = grows_on(m, r.first);
            lines.insert(lines.begin(), resource_name(m, r.first));
            return lines;
        }
    if (layout.river().contains(px, py))
        return {"River"};
    // Sizes 1, 3 and 5 lie in columns 0, 1 and 2, as size / 2 gives them in layout.brush.
    for (int s = 1; s <= 5; s += 2)
        if (layout.brush(s).contains(px, py))
            return {brush_name(s)};
    if (!game->game_state->civs.empty() && layout.start().contains(px, py)) {
        // tool_value stands for a civilization only while the start tool is in use; under another
        // tool it may be a terrain or resource id.
        if (tool == tool_start_position)
            return {"Start positions", "For " + civ_name(*game->game_state, tool_value)};
        return {"Start positions", "Choose a civilization"};
    }
    if (layout.protect().contains(px, py))
        return {"Protect coasts", protect_coasts ? "On: water stays" : "Off"};
    return std::vector<std::string>();
}
