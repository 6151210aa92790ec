// A fixed-size two-dimensional grid, row-major, whose every access tests the bounds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

inline bool in_bounds(int lo, int v, int hi) {
    return lo <= v && v <= hi;
}

template <typename T> class buf2d {
public:
    int size_x = 0;
    int size_y = 0;
    std::unique_ptr<T[]> data;

    buf2d() = default;
    buf2d(int x, int y, const T& init) : size_x(x), size_y(y), data(new T[cell_count(x, y)]) {
        std::fill_n(data.get(), cell_count(x, y), init);
    }
    buf2d(const buf2d& other) { *this = other; }
    buf2d(buf2d&&) noexcept = default;
    buf2d& operator=(buf2d&&) noexcept = default;
    buf2d& operator=(const buf2d& other) {
        if (this == &other)
            return *this;
        std::size_t n = cell_count(other.size_x, other.size_y);
        std::unique_ptr<T[]> copy(n ? new T[n] : nullptr);
        std::copy_n(other.data.get(), n, copy.get());
        data = std::move(copy);
        size_x = other.size_x;
        size_y = other.size_y;
        return *this;
    }

    T* get(int x, int y) {
        return inside(x, y) ? &data[std::size_t(x) + std::size_t(y) * std::size_t(size_x)]
                            : nullptr;
    }
    const T* get(int x, int y) const {
        return inside(x, y) ? &data[std::size_t(x) + std::size_t(y) * std::size_t(size_x)]
                            : nullptr;
    }
    void set(int x, int y, const T& value) {
        if (T* cell = get(x, y))
            *cell = value;
    }

    std::size_t cells() const { return cell_count(size_x, size_y); }

    // Replaces the grid by one of the given size whose cells hold T() (used by loading).
    void reset(int x, int y) {
        std::size_t n = cell_count(x, y);
        data.reset(n ? new T[n]() : nullptr);
        size_x = x;
        size_y = y;
    }
    // The same without setting the cells of a plain type: for a loader that writes every
    // cell at once before anything reads them.
    void reset_for_overwrite(int x, int y) {
        std::size_t n = cell_count(x, y);
        data.reset(n ? new T[n] : nullptr);
        size_x = x;
        size_y = y;
    }

private:
    bool inside(int x, int y) const {
        return in_bounds(0, x, size_x - 1) && in_bounds(0, y, size_y - 1);
    }
    static std::size_t cell_count(int x, int y) {
        return x > 0 && y > 0 ? std::size_t(x) * std::size_t(y) : 0;
    }
};
