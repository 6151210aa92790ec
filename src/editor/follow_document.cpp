// The editor window following its document: the view kept on the map, the
// minimap sampling what changed, the caption naming the map and showing
// unsaved changes.
#include "editor/editor_window.hpp"

#include "world/map.hpp"

#include <algorithm>

namespace {

const char base_caption[] = "Tessaria Map Editor";

} // namespace

// A whole map may have another size: the view comes back onto it, and no
// straight line runs on from a tile painted before. Changed
// tiles are sampled into the minimap at once, where the user works, unless
// they spread over so much of the map that sampling it all over the next
// frames costs less.
void editor_window::follow_change(const change_note& note) {
    if (note.whole_map) {
        has_last_painted = false; // a line starts on this map, not on the one before
        if (!checked.dialog_open)
            checked = problem_walk(); // the last check's problems were another map's
        if (note.from_corner) {
            view_x = 0;
            view_y = 0;
        }
        clamp_view();
        recheck_minimap();
    } else if (!note.areas.empty()) {
        // Rewritten rectangles: sampled at once while small and off the seam.
        const long long most_tiles = 64 * 64;
        bool all_small = true;
        for (const tile_rect& a : note.areas)
            all_small = all_small && static_cast<long long>(a.w) * a.h <= most_tiles &&
                        a.x + a.w <= world().size_x() && a.y + a.h <= world().size_y();
        if (all_small) {
            for (const tile_rect& a : note.areas)
                minimap_tiles.update_tiles(world(), a.x, a.y, a.w, a.h);
            for (const map_change& c : note.tiles)
                if (c.kind != change_class_cache)
                    minimap_tiles.update_tiles(world(), c.x, c.y, 1, 1);
        } else {
            recheck_minimap();
        }
    } else if (note.touches_map()) {
        int x0 = world().size_x(), y0 = world().size_y(), x1 = -1, y1 = -1;
        for (const map_change& c : note.tiles)
            if (c.kind != change_class_cache) {
                x0 = std::min(x0, c.x);
                y0 = std::min(y0, c.y);
                x1 = std::max(x1, c.x);
                y1 = std::max(y1, c.y);
            }
        const long long most_tiles = 64 * 64;
        if (x1 < x0)
            ; // only the terrain-class cache: nothing to see
        else if (static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) <= most_tiles)
            minimap_tiles.update_tiles(world(), x0, y0, x1 - x0 + 1, y1 - y0 + 1);
        else
            recheck_minimap();
    }
    show_caption();
}

std::string editor_window::caption() const {
    std::string c = base_caption;
    if (!map_name.empty())
        c += " - " + map_name;
    if (document.modified())
        c += " *";
    return c;
}

void editor_window::show_caption() {
    const std::string c = caption();
    if (c != shown_caption) {
        SDL_WM_SetCaption(c.c_str(), nullptr);
        shown_caption = c;
    }
}
