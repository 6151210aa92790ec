// Sampling a map's blocks of tiles for the minimap's pixels.
#include "graphics/minimap_samples.hpp"

#include "world/map.hpp"

#include <algorithm>

void minimap_samples::block(int j, int w, int size, int& first, int& last) {
    first = static_cast<int>(static_cast<long long>(size) * j / w);
    const int next = static_cast<int>(static_cast<long long>(size) * (j + 1) / w);
    last = std::max(first, next - 1);
}

bool minimap_samples::update(const map& m, int w, int h, bool everything) {
    if (w <= 0 || h <= 0)
        return false;
    if (&m != source || w != width || h != height || m.size_x() != size_x || m.size_y() != size_y ||
        m.terrain.get(0, 0) != grid) {
        source = &m;
        grid = m.terrain.get(0, 0);
        width = w;
        height = h;
        size_x = m.size_x();
        size_y = m.size_y();
        samples.assign(std::size_t(w) * std::size_t(h), sample{-1, 0, 0});
        everything = true;
        next_row = 0;
    }
    if (size_x <= 0 || size_y <= 0 || (!everything && settled()))
        return false;
    bool changed = everything;
    long long budget = tiles_per_update;
    for (int done = 0; done < height; ++done) {
        int first, last;
        block(next_row, height, size_y, first, last);
        const long long tiles = static_cast<long long>(last - first + 1) * size_x;
        if (!everything && done > 0 && tiles > budget)
            break;
        budget -= tiles;
        if (sample_row(m, next_row)) {
            changed = true;
            quiet_rows = 0;
        }
        ++quiet_rows;
        next_row = (next_row + 1) % height;
    }
    if (everything)
        quiet_rows = height;
    return changed;
}

void minimap_samples::pixels_of(int first, int last, int n, int size, int& p0, int& p1) {
    // Pixel p's block starts at size * p / n: the first pixel whose block
    // reaches `first` and the last whose block starts at or before `last`.
    p0 = int(static_cast<long long>(first) * n / size);
    while (p0 > 0) {
        int b0, b1;
        block(p0 - 1, n, size, b0, b1);
        if (b1 < first)
            break;
        --p0;
    }
    p1 = std::min(n - 1, int((static_cast<long long>(last) * n + n - 1) / size));
    while (p1 > p0) {
        int b0, b1;
        block(p1, n, size, b0, b1);
        if (b0 <= last)
            break;
        --p1;
    }
}

void minimap_samples::update_tiles(const map& m, int x, int y, int cols, int rows) {
    // Samples of another map or size are all sampled again by the next update.
    if (&m != source || m.size_x() != size_x || m.size_y() != size_y ||
        m.terrain.get(0, 0) != grid || size_x <= 0 || size_y <= 0 || cols <= 0 || rows <= 0)
        return;
    // The view's columns and rows as at most two ranges each on the map.
    auto ranges = [](int from, int count, int size, bool wrapping, int out[2][2]) {
        if (count >= size)
            from = 0, count = size;
        if (wrapping && from + count > size) {
            out[0][0] = from, out[0][1] = size - 1;
            out[1][0] = 0, out[1][1] = from + count - 1 - size;
            return 2;
        }
        out[0][0] = std::max(0, from), out[0][1] = std::min(size - 1, from + count - 1);
        return out[0][0] <= out[0][1] ? 1 : 0;
    };
    int xr[2][2], yr[2][2];
    const int nx = ranges(x, cols, size_x, m.x_wrapping(), xr);
    const int ny = ranges(y, rows, size_y, m.y_wrapping(), yr);
    for (int b = 0; b < ny; ++b) {
        int i0, i1;
        pixels_of(yr[b][0], yr[b][1], height, size_y, i0, i1);
        for (int a = 0; a < nx; ++a) {
            int j0, j1;
            pixels_of(xr[a][0], xr[a][1], width, size_x, j0, j1);
            for (int i = i0; i <= i1; ++i)
                sample_row(m, i, j0, j1);
        }
    }
}

// Counts of each terrain id over the block (ids outside the terrain table
// share one count and keep the first such id met), for pixels from .. to of
// row i (to < 0: to the row's end).
bool minimap_samples::sample_row(const map& m, int i, int from, int to) {
    int y0, y1;
    block(i, height, size_y, y0, y1);
    const int known = max_terrain_types;
    bool land[max_terrain_types + 1];
    for (int t = 0; t < known; ++t)
        land[t] = !m.resconf.is_water(t);
    land[known] = false;
    const int end = to < 0 ? width - 1 : std::min(to, width - 1);
    bool changed = false;
    for (int j = std::max(0, from); j <= end; ++j) {
        int x0, x1;
        block(j, width, size_x, x0, x1);
        sample& s = samples[std::size_t(i) * std::size_t(width) + std::size_t(j)];
        if (x0 == x1 && y0 == y1) { // a block of one tile: the tile itself
            const int t = *m.terrain.get(x0, y0);
            changed = changed || s.terrain != t || s.x != x0 || s.y != y0;
            s = sample{t, x0, y0};
            continue;
        }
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
        const sample now = {best == known ? other : best, where_x[best], where_y[best]};
        changed = changed || now.terrain != s.terrain || now.x != s.x || now.y != s.y;
        s = now;
    }
    return changed;
}
