// Where the tiles of a view lie on the target.
#include "graphics/render_view.hpp"

#include "world/map.hpp"

// Tests and places tiles relative to the view's origin, using the map's width and wrapping.
bool render_view::in_view(const map& m, int x, int y) const {
    if (y < origin_y || y > origin_y + rows())
        return false;
    const int sx = m.size_x();
    // With origin 78 and 4 columns last is 82; on an 80-wide map column 1 counts as 81.
    const int last = origin_x + cols();
    return (origin_x <= x && x <= last) || (origin_x <= x + sx && x + sx <= last);
}

int render_view::tile_x(const map& m, int x) const {
    return left + m.wrap_x(x - origin_x) * tile_w;
}

int render_view::tile_y(const map& m, int y) const {
    return top + m.wrap_y(y - origin_y) * tile_h;
}
