// A checksum of a whole map for record tests: FNV-1a over every layer, the start
// positions, the wrap flags and a number the caller adds (such as the next random number,
// which tells how many were drawn).
#pragma once

#include "world/city.hpp"
#include "world/map.hpp"

#include <list>

namespace tess_test {

class layer_hash {
public:
    void add(long long v) {
        for (int i = 0; i < 8; ++i) {
            sum_ = (sum_ ^ ((unsigned long long)(v) >> (8 * i) & 0xff)) * 1099511628211ULL;
        }
    }
    template <typename T, typename F> void add_grid(const buf2d<T>& g, F value) {
        add(g.size_x);
        add(g.size_y);
        for (std::size_t i = 0; i < g.cells(); ++i)
            add(value(g.data[i]));
    }
    // The sparse layers hash as their dense form, each cell in index order.
    template <typename T, typename F> void add_grid(const sparse_grid<T>& g, F value) {
        add(g.size_x);
        add(g.size_y);
        for (std::size_t i = 0; i < g.cells(); ++i)
            add(value(g.value(int(i % std::size_t(g.size_x)), int(i / std::size_t(g.size_x)))));
    }
    unsigned long long value() const { return sum_; }

private:
    unsigned long long sum_ = 1469598103934665603ULL;
};

inline unsigned long long map_checksum(const map& m, long long extra) {
    layer_hash h;
    auto same = [](long long v) { return v; };
    h.add_grid(m.terrain, same);
    h.add_grid(m.unit_map, [](const std::list<unit*>& l) { return (long long)l.size(); });
    h.add_grid(m.city_map, [](const city* c) { return c != nullptr; });
    h.add_grid(m.land_map, same);
    h.add_grid(m.improv_map, same);
    h.add_grid(m.res_map, same);
    h.add_grid(m.river, same);
    for (const auto& s : m.start_positions) {
        h.add(s.first);
        h.add(s.second.x);
        h.add(s.second.y);
    }
    h.add(m.x_wrap);
    h.add(m.y_wrap);
    h.add(extra);
    return h.value();
}

} // namespace tess_test
