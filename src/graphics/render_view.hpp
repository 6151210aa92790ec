// The part of the map a renderer draws and where it lies on the target: the
// tile at the area's top-left corner, the area in pixels and the tile size.
#pragma once

class map;

struct render_view {
    int origin_x = 0; // map column at the area's left edge
    int origin_y = 0; // map row at the top edge
    int left = 0;     // the area's top-left corner on the target, in pixels
    int top = 0;
    int width = 0; // the area's size in pixels; what runs past the target is clipped
    int height = 0;
    int tile_w = 32;
    int tile_h = 32;

    // Columns and rows of the area, a partly covered one counted.
    int cols() const { return tile_w > 0 ? (width + tile_w - 1) / tile_w : 0; }
    int rows() const { return tile_h > 0 ? (height + tile_h - 1) / tile_h : 0; }
    // Whether a tile lies in the view's columns and rows, both bounds
    // inclusive; a column also counts one map width further on, so that a
    // view across the seam of a wrapping map holds the columns after it.
    bool in_view(const map& m, int x, int y) const;
    // The target pixel of a tile's top-left corner, counted from the origin
    // around a wrapping map.
    int tile_x(const map& m, int x) const;
    int tile_y(const map& m, int y) const;
};
