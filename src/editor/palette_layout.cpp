// The palette's rows. A group's next row starts after each third button, two
// rows further on the next group: a full last row is followed by two empty
// rows, a partial one by one.
#include "editor/palette_layout.hpp"

void palette_layout::lay_out(int terrains,
                             const std::vector<std::pair<int, bool>>& resource_images) {
    resource_top = terrain_top + (terrains / 3 + 2) * tile_h;
    resources.clear();
    int y = resource_top, col = 0, k = 0;
    for (const auto& entry : resource_images) {
        if (entry.second) {
            resources[entry.first] = rect(x + col * tile_w, y, tile_w, tile_h);
            if (k % 3 == 2) {
                y += tile_h;
                col = 0;
            } else {
                ++col;
            }
        }
        ++k;
    }
    river_top = y + 2 * tile_h;
    brush_top = river_top + 2 * tile_h;
    start_top = brush_top + 2 * tile_h;
    protect_top = start_top + 2 * tile_h;
}

rect palette_layout::terrain(int i) const {
    return rect(x + (i % 3) * tile_w, terrain_top + (i / 3) * tile_h, tile_w, tile_h);
}

bool palette_layout::resource(int id, rect& area) const {
    const auto it = resources.find(id);
    if (it == resources.end())
        return false;
    area = it->second;
    return true;
}
