// What the editor draws over the map for regions: the selected rectangle's outline (each
// place it shows, across the seam too), the floating paste's tiles under the pointer, and
// the symmetry axes.
#include "editor/editor_window.hpp"

#include "graphics/clip_scope.hpp"
#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "graphics/terrain_tile.hpp"
#include "graphics/zoomed_art.hpp"
#include "world/map.hpp"
#include "world/tile_moves.hpp"

#include <algorithm>

namespace {

const color selection_color(255, 230, 0);
const color paste_color(255, 255, 255);
const color axis_color(0, 230, 255);

// The screen pixels where a rectangle starting at tile `start` (length tiles long) begins,
// for every copy of it a wrapping side of the view shows; one for a side that does not wrap.
std::vector<int> placings(int start, int side, bool wrap, int origin, int shown, int zoom,
                          int edge) {
    std::vector<int> at;
    if (!wrap || side < 1)
        return {edge + (start - origin) * zoom};
    for (int k = -1; (start + k * side - origin) <= shown; ++k)
        at.push_back(edge + (start + k * side - origin) * zoom);
    return at;
}

} // namespace

void editor_window::draw_regions() {
    const map& m = world();
    const render_view v = view();
    if (m.size_x() < 1 || m.size_y() < 1 || zoom < 1)
        return;
    clip_scope clip(screen, v.left, v.top, v.width, v.height);
    const int cols = v.cols(), rows = v.rows();

    if (regions.floating && pointer_x >= 0) {
        gui_resources& art = art_at(*resources, zoom, zoom);
        const map_clipboard& c = regions.clipboard;
        for (int r = 0; r <= rows; ++r)
            for (int k = 0; k <= cols; ++k) {
                const int fx = m.wrap_x(view_x + k), fy = m.wrap_y(view_y + r);
                const int i =
                    m.x_wrapping() ? floor_mod(fx - pointer_x, m.size_x()) : view_x + k - pointer_x;
                const int j =
                    m.y_wrapping() ? floor_mod(fy - pointer_y, m.size_y()) : view_y + r - pointer_y;
                if (i < 0 || j < 0 || i >= c.size_x() || j >= c.size_y())
                    continue;
                if (!m.x_wrapping() && view_x + k >= m.size_x())
                    continue;
                const int t = c.tiles.at(i, j).terrain;
                if (SDL_Surface* image = terrain_image(art, t, fx, fy, screen))
                    draw_image(v.left + k * zoom, v.top + r * zoom, image, screen);
            }
        for (int px : placings(pointer_x, m.size_x(), m.x_wrapping(), view_x, cols, zoom, v.left))
            for (int py :
                 placings(pointer_y, m.size_y(), m.y_wrapping(), view_y, rows, zoom, v.top))
                draw_frame(px, py, c.size_x() * zoom, c.size_y() * zoom, paste_color, 1, screen);
    }

    const tile_rect& s = regions.selection;
    if (!s.empty()) {
        const int thick = zoom >= 16 ? 2 : 1;
        for (int px : placings(s.x, m.size_x(), m.x_wrapping(), view_x, cols, zoom, v.left))
            for (int py : placings(s.y, m.size_y(), m.y_wrapping(), view_y, rows, zoom, v.top))
                draw_frame(px, py, s.w * zoom, s.h * zoom, selection_color, thick, screen);
    }

    // The axes lie between the middle columns (or on the middle one of an odd count), drawn
    // two pixels wide over the map's rows (or columns) shown.
    const symmetry_mode mode = regions.symmetry;
    const int top = m.y_wrapping() ? v.top : v.top - view_y * zoom;
    const int bottom = m.y_wrapping() ? v.top + v.height : top + m.size_y() * zoom;
    const int left = m.x_wrapping() ? v.left : v.left - view_x * zoom;
    const int right = m.x_wrapping() ? v.left + v.width : left + m.size_x() * zoom;
    auto centre_x = [&](int copy_left) { return copy_left + m.size_x() * zoom / 2; };
    auto centre_y = [&](int copy_top) { return copy_top + m.size_y() * zoom / 2; };
    const std::vector<int> copies_x =
        placings(0, m.size_x(), m.x_wrapping(), view_x, cols, zoom, v.left);
    const std::vector<int> copies_y =
        placings(0, m.size_y(), m.y_wrapping(), view_y, rows, zoom, v.top);
    if (mode == symmetry_lr || mode == symmetry_quad)
        for (int cx : copies_x)
            draw_rect(screen, centre_x(cx) - 1, top, 2, bottom - top, axis_color);
    if (mode == symmetry_tb || mode == symmetry_quad)
        for (int cy : copies_y)
            draw_rect(screen, left, centre_y(cy) - 1, right - left, 2, axis_color);
    if (mode == symmetry_rot180)
        for (int cx : copies_x)
            for (int cy : copies_y) {
                const int x = centre_x(cx), y = centre_y(cy), arm = 12;
                draw_rect(screen, x - arm, y - 1, 2 * arm, 2, axis_color);
                draw_rect(screen, x - 1, y - arm, 2, 2 * arm, axis_color);
                draw_frame(x - arm / 2, y - arm / 2, arm, arm, axis_color, 1, screen);
            }
}
