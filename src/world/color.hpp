// An RGB colour of ints; civilization and widget colours, key of image caches.
#pragma once

struct color {
    int r;
    int g;
    int b;
    color() : r(0), g(0), b(0) {}
    color(int r_, int g_, int b_) : r(r_), g(g_), b(b_) {}
    bool operator<(const color& o) const {
        if (r != o.r)
            return r < o.r;
        if (g != o.g)
            return g < o.g;
        return b < o.b;
    }
    bool operator==(const color& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const color& o) const { return !(*this == o); }
};
