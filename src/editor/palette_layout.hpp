// Where the editor palette's buttons lie, worked out once and used both to
// build the buttons and to frame the selected ones: three buttons a row,
// terrains, then resources, the river, the brush sizes, "Start positions" and
// "Protect coasts", each group starting two rows below the row it follows.
#pragma once

#include "gui/rect.hpp"

#include <map>
#include <vector>

struct palette_layout {
    palette_layout(int x_, int terrain_top_, int tile_w_, int tile_h_, int start_w_, int protect_w_)
        : x(x_), terrain_top(terrain_top_), tile_w(tile_w_), tile_h(tile_h_), start_w(start_w_),
          protect_w(protect_w_) {}

    int x;           // left edge of every column
    int terrain_top; // top of the first terrain row
    int tile_w;
    int tile_h;
    int start_w; // width of "Start positions"
    int protect_w;
    int resource_top = 0;
    int river_top = 0;
    int brush_top = 0;
    int start_top = 0;
    int protect_top = 0;
    std::map<int, rect> resources; // the buttons of the resources that have one, by id

    // Lays out `terrains` terrain buttons and the resources, given in
    // ascending id order each with whether it has an image: one without
    // keeps its place in the count but gets no button and moves nothing.
    void lay_out(int terrains, const std::vector<std::pair<int, bool>>& resource_images);

    // Terrain button i: column i mod 3, row i / 3.
    rect terrain(int i) const;
    // The resource's button; false when it has none.
    bool resource(int id, rect& area) const;
    rect river() const { return rect(x, river_top, tile_w, tile_h); }
    // The button of brush size 1, 3 or 5.
    rect brush(int size) const { return rect(x + (size / 2) * tile_w, brush_top, tile_w, tile_h); }
    rect start() const { return rect(x, start_top, start_w, tile_h); }
    rect protect() const { return rect(x, protect_top, protect_w, tile_h); }
};
