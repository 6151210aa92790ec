// The map's own searches: the all-eight A* search, the order it visits positions in, and
// the distance to the sea built on that order.
#include "world/astar.hpp"
#include "world/map.hpp"
#include "world/sea_distance.hpp"

#include <algorithm>
#include <cstdlib>

bool sea_picker::operator()(const coord& c) const {
    return game_map->resconf.is_water(game_map->get_terrain(c.x, c.y));
}

std::list<coord> map::find_path_all_eight(const coord& start,
                                          const boost::function<bool(const coord&)>& goal) const {
    astar_window_state state;
    return astar_window_search(state, all_eight_neighbours(), unit_step_cost_one(),
                               zero_heuristic(), goal, start);
}

int map::distance_to_sea(int x, int y) const {
    return sea_distance(*this)(x, y);
}

const all_eight_order& all_eight_order::covering(int layer) {
    // Shared by every map: the order depends on nothing but the search rules.
    static all_eight_order shared;
    if (shared.layer_count() <= layer)
        shared.build(std::max({layer, 2 * shared.radius_, 15}));
    return shared;
}

void all_eight_order::build(int radius) {
    // Run the search from (0, 0) with a goal test that never passes and records each
    // position as it is closed, until every offset within the radius is closed.
    astar_window_state state(radius + 2);
    std::vector<coord> closed;
    closed.reserve(std::size_t(2 * radius + 1) * std::size_t(2 * radius + 1));
    auto record = [&closed](const coord& c) {
        closed.push_back(c);
        return false;
    };
    astar_search_in(state, all_eight_neighbours(), unit_step_cost_one(), zero_heuristic(), record,
                    coord(0, 0), radius);

    radius_ = radius;
    const int side = 2 * radius + 1;
    offsets_.resize(closed.size());
    back_.assign(std::size_t(side) * std::size_t(side), 4);
    layer_begin_.assign(std::size_t(radius) + 2, closed.size());
    int layer = -1;
    for (std::size_t i = 0; i < closed.size(); ++i) {
        const coord& c = closed[i];
        offsets_[i] = packed_offset{std::int16_t(c.x), std::int16_t(c.y)};
        // Unit costs close the layers in order; each layer starts where its first offset is.
        const int k = std::max(std::abs(c.x), std::abs(c.y));
        while (layer < k)
            layer_begin_[++layer] = i;
        coord p;
        if (state.predecessor(c, &p))
            back_[std::size_t(c.x + radius) + std::size_t(c.y + radius) * side] =
                std::uint8_t(3 * (p.x - c.x + 1) + (p.y - c.y + 1));
    }
}

coord all_eight_order::step_back(const coord& offset) const {
    const int side = 2 * radius_ + 1;
    const int code =
        back_[std::size_t(offset.x + radius_) + std::size_t(offset.y + radius_) * side];
    return coord(code / 3 - 1, code % 3 - 1);
}

namespace {

// How far a coordinate lies outside 0..size-1 on an axis that does not wrap.
int outside_by(int v, int size) {
    if (v < 0)
        return -v;
    return v >= size ? v - (size - 1) : 0;
}

} // namespace

namespace {

// The value of the path that the search closes at order index i from start: one per
// position, three per mountain. kind(x, y) tells whether a position is mountains.
template <class Mountains>
int path_value(const all_eight_order& order, std::size_t i, const Mountains& mountains) {
    coord off = order.offset(i);
    int value = 0;
    for (;;) {
        value += mountains(off) ? 3 : 1;
        const coord back = order.step_back(off);
        if (back == coord(0, 0))
            return value;
        off = coord(off.x + back.x, off.y + back.y);
    }
}

} // namespace

int sea_distance::operator()(int x, int y) const {
    const map& m = game_map_;
    if (m.size_x() <= 0 || m.size_y() <= 0)
        return 0;
    // Folding the start only translates the search (the goal test folds as well).
    const coord start(m.wrap_x(x), m.wrap_y(y));
    // From a start on the grid every tile of the map has a position at most max(size) - 1
    // steps away; a start off the grid first has to reach the grid.
    int limit = std::max(m.size_x(), m.size_y()) - 1;
    limit += std::max(m.x_wrapping() ? 0 : outside_by(start.x, m.size_x()),
                      m.y_wrapping() ? 0 : outside_by(start.y, m.size_y()));
    const sea_picker water(&m);
    for (int k = 0; k <= limit; ++k) {
        const all_eight_order& order = all_eight_order::covering(k);
        for (std::size_t i = order.begin_of(k); i < order.end_of(k); ++i) {
            const coord off = order.offset(i);
            if (water(coord(start.x + off.x, start.y + off.y)))
                return path_value(order, i, [&](const coord& o) {
                    return m.resconf.is_mountains(m.get_terrain(start.x + o.x, start.y + o.y));
                });
        }
    }
    return 0;
}

sea_distance_field::sea_distance_field(const map& m, int cap)
    : w_(m.size_x()), h_(m.size_y()), cap_(cap), deepest_(std::max(cap - 2, 0)) {
    if (w_ <= 0 || h_ <= 0)
        return;
    const std::size_t n = std::size_t(w_) * std::size_t(h_);
    std::uint8_t kind_of[max_terrain_types];
    for (int t = 0; t < max_terrain_types; ++t)
        kind_of[t] = m.resconf.is_water(t)       ? kind_water
                     : m.resconf.is_mountains(t) ? kind_mountains
                                                 : kind_land;
    auto kind_of_terrain = [&kind_of](int t) {
        return t >= 0 && t < max_terrain_types ? kind_of[t] : std::uint8_t(kind_land);
    };
    std::vector<std::uint8_t> grid(n); // the kind of every tile
    for (std::size_t i = 0; i < n; ++i)
        grid[i] = kind_of_terrain(m.terrain.data[i]);
    any_water_ = std::find(grid.begin(), grid.end(), kind_water) != grid.end();
    // The columns within reach of the grid: the grid column each reads, or -1.
    pad_ = std::max(deepest_, 1); // the first layer is always read
    padded_w_ = w_ + 2 * pad_;
    std::vector<int> column(static_cast<std::size_t>(padded_w_));
    for (int i = 0; i < padded_w_; ++i) {
        const int x = m.wrap_x(i - pad_);
        column[std::size_t(i)] = x >= 0 && x < w_ ? x : -1;
    }
    // Row y of the grid as the searches read it, the columns within reach included.
    auto padded_row = [&](int y, std::uint8_t* out) {
        const std::uint8_t* in = &grid[std::size_t(y) * std::size_t(w_)];
        auto beside = [&](int i) {
            out[i] =
                column[std::size_t(i)] >= 0 ? in[column[std::size_t(i)]] : std::uint8_t(kind_land);
        };
        for (int i = 0; i < pad_; ++i)
            beside(i);
        std::copy_n(in, w_, out + pad_);
        for (int i = pad_ + w_; i < padded_w_; ++i)
            beside(i);
    };
    // The terrain as the searches read it, as far around the grid as they can reach.
    const int padded_h = h_ + 2 * pad_;
    kinds_.assign(std::size_t(padded_w_) * std::size_t(padded_h), kind_land);
    for (int j = 0; j < padded_h; ++j) {
        const int y = m.wrap_y(j - pad_);
        if (y >= 0 && y < h_)
            padded_row(y, &kinds_[std::size_t(j) * std::size_t(padded_w_)]);
    }
    cached_.assign(n, unknown);
    // The searches' order as steps in the padded grid, for the layers they can stop in.
    order_ = &all_eight_order::covering(deepest_ + 1);
    reach_.resize(order_->end_of(deepest_));
    for (std::size_t i = 0; i < reach_.size(); ++i)
        reach_[i] = order_->offset(i).x + std::ptrdiff_t(order_->offset(i).y) * padded_w_;
    // On a map mostly of water, each tile's own search soon finds the sea; else one
    // distance transform tells every tile the layer its search stops in.
    if (2 * std::size_t(std::count(grid.begin(), grid.end(), kind_water)) >= n)
        return;
    const std::uint8_t beyond = std::uint8_t(deepest_ + 1);

    // Chebyshev distance to the nearest water (folded as the map folds), held at beyond:
    // first along each row, then over the rows; each a minimum over the offsets within
    // reach, which runs over whole rows at a time.
    auto nearest_within_reach = [this, beyond](std::uint8_t* out, auto source_at) {
        std::fill_n(out, w_, beyond);
        for (int d = -deepest_; d <= deepest_; ++d)
            if (const std::uint8_t* in = source_at(d)) {
                const std::uint8_t away = std::uint8_t(std::abs(d));
                for (int x = 0; x < w_; ++x)
                    out[x] = std::min(out[x], std::max(in[x], away));
            }
    };
    std::vector<std::uint8_t> along(n);
    std::vector<std::uint8_t> water(static_cast<std::size_t>(padded_w_)); // 0 on water
    for (int y = 0; y < h_; ++y) {
        padded_row(y, water.data());
        for (std::uint8_t& k : water)
            k = k == kind_water ? 0 : beyond;
        nearest_within_reach(&along[std::size_t(y) * std::size_t(w_)],
                             [&](int d) { return &water[std::size_t(pad_ + d)]; });
    }
    steps_.assign(n, beyond);
    for (int y = 0; y < h_; ++y)
        nearest_within_reach(
            &steps_[std::size_t(y) * std::size_t(w_)], [&](int d) -> const std::uint8_t* {
                const int from = m.wrap_y(y + d);
                return from >= 0 && from < h_ ? &along[std::size_t(from) * std::size_t(w_)]
                                              : nullptr;
            });
}

int sea_distance_field::at(int x, int y) {
    const std::size_t tile = std::size_t(x) + std::size_t(y) * w_;
    if (cached_[tile] != unknown)
        return cached_[tile];
    const std::uint8_t* centre = &kinds_[std::size_t(x + pad_) + std::size_t(y + pad_) * padded_w_];
    // The layers the search may stop in: the one the transform found, or, without it,
    // each in turn up to the deepest one below the cap (the first read at once).
    int first = 1, last = deepest_;
    if (!steps_.empty()) {
        first = last = steps_[tile];
    } else {
        const std::uint8_t* above = centre - padded_w_;
        const std::uint8_t* below = centre + padded_w_;
        const bool next_to_water = (above[-1] | above[0] | above[1] | centre[-1] | centre[1] |
                                    below[-1] | below[0] | below[1]) &
                                   kind_water;
        first = next_to_water ? 1 : 2;
        last = next_to_water ? 1 : deepest_;
    }
    // Beyond the searched depth: at least the cap, or no water anywhere.
    int value = any_water_ ? cap_ : 0;
    if (*centre == kind_water) {
        value = 1;
    } else if (first == 1 && last == 1) {
        // The path holds the tile and, one step away, the water: no choice of path.
        value = std::min(cap_, (*centre == kind_mountains ? 3 : 1) + 1);
    } else {
        const std::size_t end = order_->end_of(std::min(last, deepest_));
        for (std::size_t i = order_->begin_of(std::min(first, deepest_ + 1)); i < end; ++i)
            if (centre[reach_[i]] == kind_water) {
                value = std::min(cap_, path_value(*order_, i, [&](const coord& o) {
                                     return centre[o.x + std::ptrdiff_t(o.y) * padded_w_] ==
                                            kind_mountains;
                                 }));
                break;
            }
    }
    cached_[tile] = std::uint8_t(value);
    return value;
}
