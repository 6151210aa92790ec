// What the sidebar says about the tool in use and about the palette button
// under the pointer.
#include "editor/editor_window.hpp"

#include "edit/game_data.hpp"
#include "editor/status_line.hpp"
#include "engine/game_container.hpp"
#include "world/map.hpp"

namespace {

std::string brush_name(int size) {
    return "Brush " + std::to_string(size) + "x" + std::to_string(size);
}

// "Grows on Grassland, Desert", or that it grows nowhere.
std::string grows_on(const map& m, int id) {
    const auto it = m.rmap.find(id);
    std::string text;
    for (int t = 0; it != m.rmap.end() && t < max_terrain_types; ++t)
        if (!m.resconf.resource_name[t].empty() && it->second.allowed_on(t))
            text += (text.empty() ? "Grows on " : ", ") + terrain_name(m, t);
    return text.empty() ? "Grows nowhere" : text;
}

} // namespace

std::vector<std::string> editor_window::tool_lines() const {
    const map& m = world();
    std::string name;
    switch (tool) {
    case tool_terrain:
        name = terrain_name(m, tool_value);
        break;
    case tool_resource:
        name = resource_name(m, tool_value);
        break;
    case tool_start_position:
        name = "Start of " + civ_name(*game->game_state, tool_value);
        break;
    default:
        name = "River";
        break;
    }
    return {"Tool: " + name, mode == mode_fill ? "Mode: fill" : "Mode: brush",
            brush_name(brush_size)};
}

std::vector<std::string> editor_window::palette_names(int px, int py) const {
    if (px < 0 || px >= sidebar_size * tile_w)
        return std::vector<std::string>();
    const map& m = world();
    for (int t = 0; t < max_terrain_types && !m.resconf.resource_name[t].empty(); ++t)
        if (layout.terrain(t).contains(px, py))
            return {terrain_name(m, t)};
    for (const auto& r : layout.resources)
        if (r.second.contains(px, py))
            return {resource_name(m, r.first), grows_on(m, r.first)};
    if (layout.river().contains(px, py))
        return {"River"};
    for (int s = 1; s <= 5; s += 2)
        if (layout.brush(s).contains(px, py))
            return {brush_name(s)};
    if (!game->game_state->civs.empty() && layout.start().contains(px, py)) {
        if (tool == tool_start_position)
            return {"Start positions", "For " + civ_name(*game->game_state, tool_value)};
        return {"Start positions", "Choose a civilization"};
    }
    if (layout.protect().contains(px, py))
        return {"Protect coasts", protect_coasts ? "On: water stays" : "Off"};
    return std::vector<std::string>();
}
