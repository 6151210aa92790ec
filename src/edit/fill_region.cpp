// The fill's search, a row at a time: from a seed it takes the whole run of
// the terrain along the row, then seeds the runs above and below it. One
// visited mark per tile: a flag per map tile for a full search, a small set
// of the tiles reached for a bounded one (the outline's preview), so that its
// cost follows the tiles it visits, not the map's size. The region is read
// off the marks row by row.
#include "edit/fill_region.hpp"

#include "world/map.hpp"

#include <algorithm>
#include <unordered_set>

namespace {

// A flag per tile of the map.
class dense_marks {
public:
    dense_marks(int w, int h) : w(w), h(h), seen(std::size_t(w) * std::size_t(h), 0) {}
    bool test(std::size_t i) const { return seen[i] != 0; }
    void set(std::size_t i) { seen[i] = 1; }
    std::vector<coord> tiles(std::size_t count) const {
        std::vector<coord> region;
        region.reserve(count);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (seen[std::size_t(y) * std::size_t(w) + std::size_t(x)])
                    region.emplace_back(x, y);
        return region;
    }

private:
    int w, h;
    std::vector<char> seen;
};

// The indices of the tiles reached.
class sparse_marks {
public:
    sparse_marks(int w, std::size_t expected) : w(w) { seen.reserve(expected); }
    bool test(std::size_t i) const { return seen.count(i) != 0; }
    void set(std::size_t i) { seen.insert(i); }
    std::vector<coord> tiles(std::size_t) const {
        std::vector<std::size_t> order(seen.begin(), seen.end());
        std::sort(order.begin(), order.end());
        std::vector<coord> region;
        region.reserve(order.size());
        for (std::size_t i : order)
            region.emplace_back(int(i % std::size_t(w)), int(i / std::size_t(w)));
        return region;
    }

private:
    int w;
    std::unordered_set<std::size_t> seen;
};

template <class marks>
std::vector<coord> search(const map& m, coord s, std::size_t limit, marks& seen) {
    const int w = m.size_x(), h = m.size_y();
    const int t = m.get_terrain(s.x, s.y);
    const bool wrap_x = m.x_wrapping(), wrap_y = m.y_wrapping();
    auto at = [w](int x, int y) { return std::size_t(y) * std::size_t(w) + std::size_t(x); };
    const int* terrain = m.terrain.data.get();
    auto joins = [&](int x, int y) { return !seen.test(at(x, y)) && terrain[at(x, y)] == t; };
    std::vector<coord> seeds{s};
    std::size_t count = 0;
    // The runs of row y (folded) between columns a and b (as counted along the
    // row, maybe past its end on a wrapping map) that join the region.
    auto seed_row = [&](int y, int a, int b) {
        if (wrap_y)
            y = y < 0 ? h - 1 : (y >= h ? 0 : y);
        if (y < 0 || y >= h)
            return;
        bool in_run = false;
        for (int i = a; i <= b; ++i) {
            const int x = i < 0 ? i + w : (i >= w ? i - w : i);
            const bool j = joins(x, y);
            if (j && !in_run)
                seeds.emplace_back(x, y);
            in_run = j;
        }
    };
    while (!seeds.empty()) {
        const coord c = seeds.back();
        seeds.pop_back();
        if (!joins(c.x, c.y))
            continue;
        // The run along the row, around the seam once at most.
        int left = c.x, right = c.x, length = 1;
        seen.set(at(c.x, c.y));
        auto next = [&](int x, int step) {
            x += step;
            return wrap_x ? (x < 0 ? w - 1 : (x >= w ? 0 : x)) : x;
        };
        for (int x = next(left, -1); length < w && x >= 0 && x < w && joins(x, c.y);
             x = next(x, -1)) {
            seen.set(at(x, c.y));
            left = x;
            ++length;
        }
        for (int x = next(right, 1); length < w && x >= 0 && x < w && joins(x, c.y);
             x = next(x, 1)) {
            seen.set(at(x, c.y));
            right = x;
            ++length;
        }
        count += std::size_t(length);
        if (count > limit)
            return std::vector<coord>();
        // Columns left..right as counted from left, one further on each side
        // would be diagonal: edge neighbours only.
        const int a = left, b = left + length - 1;
        seed_row(c.y - 1, a, b);
        seed_row(c.y + 1, a, b);
    }
    return seen.tiles(count);
}

} // namespace

std::vector<coord> fill_region(const map& m, coord start, std::size_t limit) {
    const int w = m.size_x(), h = m.size_y();
    const coord s(m.wrap_x(start.x), m.wrap_y(start.y));
    if (s.x < 0 || s.y < 0 || s.x >= w || s.y >= h)
        return std::vector<coord>();
    // A search given up after limit tiles (and the last run, a row at most)
    // marks no more than that.
    const std::size_t tiles = std::size_t(w) * std::size_t(h);
    if (limit < tiles / 8) {
        sparse_marks seen(w, limit + std::size_t(w));
        return search(m, s, limit, seen);
    }
    dense_marks seen(w, h);
    return search(m, s, limit, seen);
}

std::vector<coord> terrain_tiles(const map& m, int t) {
    std::vector<coord> tiles;
    for (int y = 0; y < m.size_y(); ++y)
        for (int x = 0; x < m.size_x(); ++x)
            if (m.get_terrain(x, y) == t)
                tiles.emplace_back(x, y);
    return tiles;
}
