// Generating one layer and telling what changed: the layer before and after,
// compared tile by tile.
#include "edit/layer_edit.hpp"

#include "world/map.hpp"

namespace {

// Reads both grids over the size of after, so before must have the same dimensions. Cells are
// compared as int, so a river that appears is noted as going from 0 to 1.
template <typename T>
void note_grid(change_kind kind, const buf2d<T>& before, const buf2d<T>& after, map_changes& out) {
    for (int y = 0; y < after.size_y; ++y)
        for (int x = 0; x < after.size_x; ++x) {
            const int b = int(*before.get(x, y)), a = int(*after.get(x, y));
            if (a != b)
                out.push_back(map_change{kind, x, y, b, a});
        }
}

} // namespace

map_changes generate_layer_recorded(const layer_generation_request& request, map& m, int* placed) {
    map_changes out;
    int count = 0;
    switch (request.layer) {
    case layer_resources: {
        // Taken before generate_layer runs, since the comparison needs the values from before the
        // layer was made.
        const buf2d<int> before = m.res_map;
        generate_layer(request, m);
        note_grid(change_resource, before, m.res_map, out);
        break;
    }
    case layer_rivers: {
        const buf2d<bool> before = m.river;
        generate_layer(request, m);
        note_grid(change_river, before, m.river, out);
        break;
    }
    case layer_start_positions: {
        const std::map<int, coord> before = m.get_start_positions();
        count = generate_layer(request, m);
        note_start_positions(m, before, out);
        break;
    }
    }
    // Still 0 after resources or rivers, where the result of generate_layer is not used; placed
    // may be null.
    if (placed)
        *placed = count;
    return out;
}
