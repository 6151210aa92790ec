// Sampling a map's blocks of tiles for the minimap's pixels.
#include "graphics/minimap_samples.hpp"

#include "world/map.hpp"

#include <algorithm>

void minimap_samples::block(int j, int w, int size, int& first, int& last) {
    first = static_cast<int>(static_cast<long long>(size) * j / w);
    const int next = static_cast<int>(static_cast<long long>(size) * (j + 1) / w);
    last = std::max(first, next - 1);
}

void minimap_samples::update(const map& m, int w, int h, bool everything) {
    if (w <= 0 || h <= 0)
        return;
    if (&m != source || w != width || h != height || m.size_x() != size_x || m.size_y() != size_y) {
        source = &m;
        width = w;
        height = h;
        size_x = m.size_x();
        size_y = m.size_y();
        samples.assign(std::size_t(w) * std::size_t(h), sample{-1, 0, 0});
        everything = true;
        next_row = 0;
    }
    if (size_x <= 0 || size_y <= 0)
        return;
    long long budget = tiles_per_update;
    for (int done = 0; done < height; ++done) {
        int first, last;
        block(next_row, height, size_y, first, last);
        const long long tiles = static_cast<long long>(last - first + 1) * size_x;
        if (!everything && done > 0 && tiles > budget)
            break;
        budget -= tiles;
        sample_row(m, next_row);
        next_row = (next_row + 1) % height;
    }
}

// Counts of each terrain id over the block (ids outside the terrain table
// share one count and keep the first such id met).
void minimap_samples::sample_row(const map& m, int i) {
    int y0, y1;
    block(i, height, size_y, y0, y1);
    const int known = max_terrain_types;
    bool land[max_terrain_types + 1];
    for (int t = 0; t < known; ++t)
        land[t] = !m.resconf.is_water(t);
    land[known] = false;
    for (int j = 0; j < width; ++j) {
        int x0, x1;
        block(j, width, size_x, x0, x1);
        int count[max_terrain_types + 1] = {};
        int where_x[max_terrain_types + 1], where_y[max_terrain_types + 1];
        int other = -1;
        for (int y = y0; y <= y1; ++y) {
            const int* row = m.terrain.get(x0, y);
            for (int x = x0; x <= x1; ++x) {
                const int t = row[x - x0];
                const int k = t >= 0 && t < known ? t : known;
                if (k == known && other == -1)
                    other = t;
                if (count[k]++ == 0) {
                    where_x[k] = x;
                    where_y[k] = y;
                }
            }
        }
        bool any_land = false;
        for (int k = 0; k <= known; ++k)
            any_land = any_land || (land[k] && count[k] > 0);
        int best = -1;
        for (int k = 0; k <= known; ++k)
            if (count[k] > 0 && (!any_land || land[k]) && (best < 0 || count[k] > count[best]))
                best = k;
        sample& s = samples[std::size_t(i) * std::size_t(width) + std::size_t(j)];
        s.terrain = best == known ? other : best;
        s.x = where_x[best];
        s.y = where_y[best];
    }
}
