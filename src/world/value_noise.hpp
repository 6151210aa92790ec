// Smooth random values over a map, from a seed alone: value noise on a lattice of random
// points, blended between them, and a sum of such layers at finer and finer lattices.
// Where the map wraps, the lattice repeats with the map, so the values meet across the seam.
#pragma once

#include <cstdint>
#include <vector>

// A random number from a seed and up to three more numbers (splitmix64 mixing).
std::uint64_t mixed_hash(std::uint64_t seed, std::uint64_t a, std::uint64_t b = 0,
                         std::uint64_t c = 0);

// Small seeded generator of uniform numbers, for the generator styles that do not draw
// from the C library's rand.
class seeded_random {
public:
    explicit seeded_random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() { return mixed_hash(state_++, 0x5eed); }
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); } // [0, 1)
    int below(int n) { return n > 0 ? int(next() % std::uint64_t(n)) : 0; }

private:
    std::uint64_t state_;
};

class value_noise {
public:
    // Lattice points about cell tiles apart over width by height tiles.
    value_noise(std::uint64_t seed, int width, int height, double cell, bool wrap_x, bool wrap_y);
    // 0..1 at a tile position; positions beyond an edge that does not wrap take the edge's.
    double at(double x, double y) const;

private:
    int columns_, rows_; // lattice cells
    double cell_x_, cell_y_;
    bool wrap_x_, wrap_y_;
    std::vector<float> points_; // (columns_ + 1) by (rows_ + 1)
    int column(int i) const;
    int row(int j) const;
};

// Layers of value noise, each with half the cell and half the weight of the one before.
class fractal_noise {
public:
    fractal_noise(std::uint64_t seed, int width, int height, double cell, int layers, bool wrap_x,
                  bool wrap_y);
    double at(double x, double y) const; // 0..1

private:
    std::vector<value_noise> layers_;
    std::vector<double> weights_;
};
