// The outline of what the next press would change, drawn over the map after
// the map itself: only the outlined tiles' pixels differ from the plain map.
#include "editor/editor_window.hpp"

#include "edit/fill_region.hpp"
#include "edit/paint_targets.hpp"
#include "graphics/tile_outline.hpp"
#include "world/map.hpp"

namespace {

// Larger fill regions are not searched for each frame; the pointer's tile
// stands for them.
const std::size_t outline_fill_limit = 4096;

const color outline_color(255, 255, 255);
const color outline_inner(0, 0, 0);

} // namespace

std::vector<coord> editor_window::outline_tiles() const {
    const map& m = world();
    if ((!hovering && dragged_start < 0) || pointer_x < 0 || pointer_y < 0 ||
        pointer_x >= m.size_x() || pointer_y >= m.size_y())
        return std::vector<coord>();
    const coord at(pointer_x, pointer_y);
    const tool_entry* t = find_tool(tool);
    if (!t || tool == tool_start_position)
        return std::vector<coord>{at};
    const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
    if (mode == mode_fill) {
        if (shift)
            return std::vector<coord>{at}; // the whole map: too many to look for
        const int terrain = m.get_terrain(at.x, at.y);
        if (tool == tool_terrain && tool_value == terrain)
            return std::vector<coord>(); // a fill that changes nothing
        std::vector<coord> region = fill_region(m, at, outline_fill_limit);
        return region.empty() ? std::vector<coord>{at} : region;
    }
    if (shift && has_last_painted)
        return line_targets(m, *t, last_painted, at, brush_size);
    return brush_targets(*t, at, brush_size);
}

void editor_window::draw_overlay() {
    draw_tile_outline(screen, world(), view(), reached_tiles(outline_tiles()), outline_color,
                      outline_inner);
    draw_notice();
}
