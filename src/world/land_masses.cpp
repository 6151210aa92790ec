// Labels the land masses of a map with one breadth-first pass per mass.
#include "world/land_masses.hpp"

#include "world/map.hpp"

// The labels record the terrain as it is now; later changes to the map do not reach them. The map
// is kept by reference for folding positions, so it must outlive this object.
land_masses::land_masses(const map& m) : map_(m) {
    const int w = m.size_x(), h = m.size_y();
    const std::size_t n = std::size_t(w) * std::size_t(h);
    labels_.assign(n, -1);
    const int* terrain = m.terrain.data.get();
    auto is_land = [&](std::size_t i) {
        const int t = terrain[i];
        return t >= 0 && t < max_terrain_types && !m.resconf.is_water(t);
    };
    std::vector<int> queue;
    for (std::size_t first = 0; first < n; ++first) {
        // The scan goes row by row, so masses are numbered by their first tile in that order.
        if (labels_[first] >= 0 || !is_land(first))
            continue;
        const int mass = int(sizes_.size());
        labels_[first] = mass;
        queue.assign(1, int(first));
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const int x = queue[head] % w, y = queue[head] / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // On a map 100 wide that wraps sideways, the right neighbour of column 99 is
                    // column 0.
                    const int nx = m.wrap_x(x + dx), ny = m.wrap_y(y + dy);
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const std::size_t j = std::size_t(nx) + std::size_t(ny) * std::size_t(w);
                    if (labels_[j] < 0 && is_land(j)) {
                        // A tile is labelled when it is queued, not when it is visited, so it
                        // cannot be queued twice.
                        labels_[j] = mass;
                        queue.push_back(int(j));
                    }
                }
        }
        // Tiles are never removed from the queue, so its final length is the mass's size.
        sizes_.push_back(int(queue.size()));
    }
}

int land_masses::mass_at(int x, int y) const {
    x = map_.wrap_x(x);
    y = map_.wrap_y(y);
    if (x < 0 || y < 0 || x >= map_.size_x() || y >= map_.size_y())
        return -1;
    return labels_[std::size_t(x) + std::size_t(y) * std::size_t(map_.size_x())];
}
