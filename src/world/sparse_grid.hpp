// A fixed-size grid that keeps only its cells that hold something: the unit and city
// layers of a map, whose cells are nearly all empty (a null pointer, an empty list).
// A cell holding T() is not kept; reads of it give T().
#pragma once

#include "world/buf2d.hpp"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename T> class sparse_grid {
public:
    int size_x = 0;
    int size_y = 0;

    sparse_grid() = default;
    sparse_grid(int x, int y) : size_x(x), size_y(y) {}

    bool inside(int x, int y) const {
        return in_bounds(0, x, size_x - 1) && in_bounds(0, y, size_y - 1);
    }
    std::size_t cells() const {
        return size_x > 0 && size_y > 0 ? std::size_t(size_x) * std::size_t(size_y) : 0;
    }
    // How many cells hold something.
    std::size_t filled() const { return kept.size(); }
    bool empty() const { return kept.empty(); }

    // The cell's value, or null when it is empty or outside the grid.
    const T* find(int x, int y) const {
        if (kept.empty() || !inside(x, y))
            return nullptr;
        auto it = kept.find(index(x, y));
        return it == kept.end() ? nullptr : &it->second;
    }
    T* find(int x, int y) {
        return const_cast<T*>(static_cast<const sparse_grid&>(*this).find(x, y));
    }
    // The cell's value; T() when empty or outside.
    T value(int x, int y) const {
        const T* cell = find(x, y);
        return cell ? *cell : T();
    }
    // The cell to write into, made when missing; null outside. A caller that leaves it
    // holding T() calls drop_if_empty afterwards.
    T* slot(int x, int y) { return inside(x, y) ? &kept[index(x, y)] : nullptr; }
    void drop_if_empty(int x, int y) {
        auto it = inside(x, y) ? kept.find(index(x, y)) : kept.end();
        if (it != kept.end() && it->second == T())
            kept.erase(it);
    }
    // Writes a value; T() empties the cell. Outside the grid nothing changes.
    void set(int x, int y, const T& v) {
        if (!inside(x, y))
            return;
        if (v == T())
            kept.erase(index(x, y));
        else
            kept[index(x, y)] = v;
    }
    void clear() { kept.clear(); }

    // The cells that hold something as (row-major index, value), in index order.
    std::vector<std::pair<std::size_t, const T*>> in_order() const {
        std::vector<std::pair<std::size_t, const T*>> out;
        out.reserve(kept.size());
        for (const auto& cell : kept)
            out.emplace_back(cell.first, &cell.second);
        std::sort(out.begin(), out.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        return out;
    }
    // Calls f(row-major index, value) for each cell that holds something, in
    // no particular order.
    template <typename F> void for_each_filled(F f) const {
        for (const auto& cell : kept)
            f(cell.first, cell.second);
    }
    // Fills a cell by its row-major index (for loading); T() leaves it empty.
    void put_at(std::size_t i, T&& v) {
        if (i < cells() && !(v == T()))
            kept[i] = std::move(v);
    }

private:
    std::unordered_map<std::size_t, T> kept;

    std::size_t index(int x, int y) const { return std::size_t(x) + std::size_t(y) * size_x; }
};
