// The fill's search: a stack of tile indices and one visited mark per tile.
#include "edit/fill_region.hpp"

#include "world/map.hpp"

std::vector<coord> fill_region(const map& m, coord start, std::size_t limit) {
    const int w = m.size_x(), h = m.size_y();
    const coord s(m.wrap_x(start.x), m.wrap_y(start.y));
    std::vector<coord> region;
    if (s.x < 0 || s.y < 0 || s.x >= w || s.y >= h)
        return region;
    const int t = m.get_terrain(s.x, s.y);
    std::vector<char> seen(std::size_t(w) * std::size_t(h), 0);
    std::vector<coord> open{s};
    seen[std::size_t(s.y) * std::size_t(w) + std::size_t(s.x)] = 1;
    // A neighbour across a side that does not wrap is off the map.
    auto visit = [&](int x, int y) {
        if (m.x_wrapping())
            x = x < 0 ? w - 1 : (x >= w ? 0 : x);
        if (m.y_wrapping())
            y = y < 0 ? h - 1 : (y >= h ? 0 : y);
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        char& mark = seen[std::size_t(y) * std::size_t(w) + std::size_t(x)];
        if (mark || m.get_terrain(x, y) != t)
            return;
        mark = 1;
        open.emplace_back(x, y);
    };
    while (!open.empty()) {
        const coord c = open.back();
        open.pop_back();
        region.push_back(c);
        if (region.size() > limit)
            return std::vector<coord>();
        visit(c.x - 1, c.y);
        visit(c.x + 1, c.y);
        visit(c.x, c.y - 1);
        visit(c.x, c.y + 1);
    }
    return region;
}

std::vector<coord> terrain_tiles(const map& m, int t) {
    std::vector<coord> tiles;
    for (int y = 0; y < m.size_y(); ++y)
        for (int x = 0; x < m.size_x(); ++x)
            if (m.get_terrain(x, y) == t)
                tiles.emplace_back(x, y);
    return tiles;
}
