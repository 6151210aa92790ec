// The map's own searches: the all-eight A* search and the distance to the sea built on it.
#include "world/map.hpp"
#include "world/sea_distance.hpp"

#include <algorithm>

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

sea_distance::sea_distance(const map& m, int initial_radius)
    : game_map_(m), state_(initial_radius) {}

namespace {

// How far a coordinate lies outside 0..size-1 on an axis that does not wrap.
int outside_by(int v, int size) {
    if (v < 0)
        return -v;
    return v >= size ? v - (size - 1) : 0;
}

} // namespace

coord_path sea_distance::path_to_sea(int x, int y) {
    const map& m = game_map_;
    if (m.size_x() <= 0 || m.size_y() <= 0)
        return coord_path();
    // Folding the start only translates the search (the goal test folds as well).
    const coord start(m.wrap_x(x), m.wrap_y(y));
    // With the start on the grid, every tile of the map has a position at most
    // max(size) - 1 steps away; a start off the grid first has to reach it.
    int limit = std::max(m.size_x(), m.size_y()) - 1;
    limit += std::max(m.x_wrapping() ? 0 : outside_by(start.x, m.size_x()),
                      m.y_wrapping() ? 0 : outside_by(start.y, m.size_y()));
    return astar_window_search(state_, all_eight_neighbours(), unit_step_cost_one(),
                               zero_heuristic(), sea_picker(&m), start, limit);
}

int sea_distance::operator()(int x, int y) {
    coord_path path = path_to_sea(x, y);
    int d = int(path.size());
    for (const coord& c : path)
        if (game_map_.resconf.is_mountains(game_map_.get_terrain(c.x, c.y)))
            d += 2;
    return d;
}
