// The target lists of the brush, the line and the fill, and their painting.
#include "edit/paint_targets.hpp"

#include "edit/fill_region.hpp"
#include "edit/line_tiles.hpp"
#include "world/map.hpp"

#include <iterator>
#include <set>

// Turns a press, a line or a fill into a list of tiles, then applies a tool to that list. The line
// repeats the press's footprint at each step, and paint_targets joins the changes of all targets
// into one list. The brush size is chosen apart from this: the largest listed size not above the
// given one is found, then moved by step within the table, so 8 with step 1 goes from 7 to 9.
int next_brush_size(int size, int step) {
    const int count = int(std::size(brush_sizes));
    int i = 0;
    while (i + 1 < count && brush_sizes[i + 1] <= size)
        ++i;
    i += step;
    return brush_sizes[i < 0 ? 0 : (i >= count ? count - 1 : i)];
}

std::vector<coord> brush_targets(const tool_entry& tool, coord c, int brush_size) {
    if (tool.tool == tool_terrain)
        return brush_tiles(c.x, c.y, brush_size);
    return std::vector<coord>{c};
}

std::vector<coord> line_targets(const map& m, const tool_entry& tool, coord from, coord to,
                                int brush_size) {
    std::vector<coord> targets;
    std::set<coord> taken;
    for (const coord& step : line_tiles(from, nearest_image(m, from, to)))
        for (const coord& t : brush_targets(tool, step, brush_size)) {
            // Folding comes before the duplicate test, so a tile reached again across the seam
            // counts as taken. Footprints overlap heavily: a size 3 brush moved one column adds 3
            // new tiles, not 9.
            const coord folded(m.wrap_x(t.x), m.wrap_y(t.y));
            if (taken.insert(folded).second)
                targets.push_back(folded);
        }
    return targets;
}

std::vector<coord> fill_targets(const map& m, const tool_entry& tool, bool erase,
                                const tool_settings& s, coord c, bool whole_map) {
    const int t = m.get_terrain(c.x, c.y);
    if (t < 0 || (tool.tool == tool_terrain && (erase || s.value == t)))
        return std::vector<coord>();
    return whole_map ? terrain_tiles(m, t) : fill_region(m, c);
}

map_changes paint_targets(map& m, const std::vector<coord>& targets, const tool_entry& tool,
                          bool erase, const tool_settings& s, std::string* refusal) {
    if (tool.tool == tool_terrain && !erase)
        return paint_terrain_tiles(m, targets, s.value, s.protect_coasts, refusal,
                                   refuse_if_any_kept);
    const tool_entry::action act = erase ? tool.erase : tool.press;
    // The targets are the edit's whole reach, mirror images included.
    tool_settings one = s;
    one.brush_size = 1;
    one.symmetry = symmetry_off;
    map_changes out;
    std::string reason;
    for (const coord& c : targets) {
        // Only the first refusal is worded; the others are known to repeat it.
        map_changes changed = act(m, c.x, c.y, one, reason.empty() ? &reason : nullptr);
        // Appending in target order keeps the changes oldest first, which undo relies on when two
        // targets alter the same tile.
        if (out.empty())
            out = std::move(changed);
        else
            out.insert(out.end(), changed.begin(), changed.end());
    }
    if (refusal && !reason.empty())
        *refusal = reason;
    return out;
}
