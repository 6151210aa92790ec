// A tile position (column, row); key of ordered maps and element of paths.
#pragma once

struct coord {
    int x;
    int y;
    constexpr coord(int x_ = 0, int y_ = 0) : x(x_), y(y_) {}
    constexpr bool operator<(const coord& o) const { return x < o.x || (x == o.x && y < o.y); }
    constexpr bool operator==(const coord& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const coord& o) const { return !(*this == o); }
};
