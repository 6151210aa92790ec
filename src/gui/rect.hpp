// A screen rectangle in pixels whose hit test is inclusive on all four edges,
// so it also accepts points one pixel beyond the drawn right and bottom edges.
#pragma once

#include <cstdint>

struct rect {
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
    rect() : x(0), y(0), w(0), h(0) {}
    rect(int32_t x_, int32_t y_, int32_t w_, int32_t h_) : x(x_), y(y_), w(w_), h(h_) {}
    // Widened to 64 bits so that huge rectangles cannot overflow the sums.
    bool contains(int64_t px, int64_t py) const {
        return x <= px && px <= int64_t(x) + w && y <= py && py <= int64_t(y) + h;
    }
    void move_by(int32_t dx, int32_t dy) {
        x += dx;
        y += dy;
    }
};
