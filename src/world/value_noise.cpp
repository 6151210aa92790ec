// Value noise: random lattice points blended with a smooth step.
#include "world/value_noise.hpp"

#include <algorithm>
#include <cmath>

// Turns a seed into smooth values over a map. mixed_hash folds its numbers in one after another,
// so their order matters; value_noise fills a lattice with such hashes once, and at blends the
// four lattice points around a position. fractal_noise stacks several of these lattices, each
// seeded by its layer number, and adds them by weight.
std::uint64_t mixed_hash(std::uint64_t seed, std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    std::uint64_t z = seed;
    for (std::uint64_t v : {a, b, c}) {
        z += 0x9e3779b97f4a7c15ULL + v;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
    }
    return z;
}

value_noise::value_noise(std::uint64_t seed, int width, int height, double cell, bool wrap_x,
                         bool wrap_y)
    : wrap_x_(wrap_x), wrap_y_(wrap_y) {
    cell = std::max(cell, 1.0);
    // A whole number of cells has to span the map for the seam to meet: width 80 with cell 12
    // gives 7 columns, each about 11.43 tiles wide.
    columns_ = std::max(1, int(std::lround(width / cell)));
    rows_ = std::max(1, int(std::lround(height / cell)));
    cell_x_ = double(std::max(width, 1)) / columns_;
    cell_y_ = double(std::max(height, 1)) / rows_;
    points_.resize(std::size_t(columns_ + 1) * std::size_t(rows_ + 1));
    for (int j = 0; j <= rows_; ++j)
        for (int i = 0; i <= columns_; ++i) {
            // A wrapping lattice takes its last column (row) from its first.
            const int si = wrap_x_ && i == columns_ ? 0 : i;
            const int sj = wrap_y_ && j == rows_ ? 0 : j;
            // The shift leaves 53 bits, which a double holds exactly; dividing by 2^53 brings them
            // into 0..1.
            points_[std::size_t(j) * std::size_t(columns_ + 1) + std::size_t(i)] =
                float(double(mixed_hash(seed, std::uint64_t(si), std::uint64_t(sj)) >> 11) /
                      9007199254740992.0);
        }
}

int value_noise::column(int i) const {
    if (wrap_x_) {
        i %= columns_;
        return i < 0 ? i + columns_ : i;
    }
    // Past an edge both neighbours clamp to the same column, so the blend in at stays constant
    // there.
    return std::min(std::max(i, 0), columns_);
}

int value_noise::row(int j) const {
    if (wrap_y_) {
        j %= rows_;
        return j < 0 ? j + rows_ : j;
    }
    return std::min(std::max(j, 0), rows_);
}

double value_noise::at(double x, double y) const {
    const double fx = x / cell_x_, fy = y / cell_y_;
    // floor, not truncation, keeps tx in 0..1 for negative positions: fx -0.25 gives ix -1 and tx
    // 0.75.
    const double ix = std::floor(fx), iy = std::floor(fy);
    double tx = fx - ix, ty = fy - iy;
    // Flat at both ends, so slopes match where cells join; 0.25 becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const int i0 = column(int(ix)), i1 = column(int(ix) + 1);
    const int j0 = row(int(iy)), j1 = row(int(iy) + 1);
    const std::size_t stride = std::size_t(columns_ + 1);
    auto p = [&](int i, int j) {
        return double(points_[std::size_t(j) * stride + std::size_t(i)]);
    };
    const double top = p(i0, j0) + (p(i1, j0) - p(i0, j0)) * tx;
    const double bottom = p(i0, j1) + (p(i1, j1) - p(i0, j1)) * tx;
    return top + (bottom - top) * ty;
}

fractal_noise::fractal_noise(std::uint64_t seed, int width, int height, double cell, int layers,
                             bool wrap_x, bool wrap_y) {
    double weight = 1, sum = 0;
    for (int k = 0; k < layers; ++k) {
        layers_.emplace_back(mixed_hash(seed, std::uint64_t(k)), width, height, cell, wrap_x,
                             wrap_y);
        weights_.push_back(weight);
        sum += weight;
        weight /= 2;
        cell = std::max(cell / 2, 1.0);
    }
    // Three layers weigh 1, 0.5 and 0.25, sum 1.75, and become about 0.57, 0.29 and 0.14, which
    // keeps the total in 0..1.
    for (double& w : weights_)
        w /= sum;
}

double fractal_noise::at(double x, double y) const {
    double v = 0;
    for (std::size_t k = 0; k < layers_.size(); ++k)
        v += weights_[k] * layers_[k].at(x, y);
    return v;
}
