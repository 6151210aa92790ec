// Stored forms of the world's value types: coord, color and the grids (raw blocks for
// int and bool cells, the library's forms for the cells of the sparse unit and city grids).
#pragma once

#include "persist/checked_iarchive.hpp"
#include "world/buf2d.hpp"
#include "world/color.hpp"
#include "world/coord.hpp"
#include "world/map_limits.hpp"
#include "world/sparse_grid.hpp"

#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/split_free.hpp>

#include <algorithm>
#include <cstdint>
#include <list>
#include <type_traits>

namespace persist {

// Reads a grid's two sizes and checks them before anything is allocated: each side
// within the largest map, both empty or both not, and (min_cell_bytes not 0) the cells
// within the data left.
template <class Archive> void load_grid_size(Archive& ar, int& x, int& y, unsigned min_cell_bytes) {
    ar >> x >> y;
    const bool empty = x == 0 && y == 0;
    if (!empty && (x < 1 || y < 1 || x > max_map_side || y > max_map_side))
        throw damaged_file("file is damaged: grid size out of range");
    require_cells(ar, std::uint64_t(x) * std::uint64_t(y), min_cell_bytes);
}

// The raw block of a grid of plain cells: no count, the cells in index order.
template <class Archive, class T> void save_grid_block(Archive& ar, const buf2d<T>& g) {
    ar << g.size_x << g.size_y;
    if (g.cells() != 0)
        ar.save_binary(g.data.get(), g.cells() * sizeof(T));
}

// A pointer cell: the null-pointer mark (class id -1, 2 bytes) or the library's form.
template <class Archive, class T> void save_cell(Archive& ar, T* const& p) {
    if (p) {
        ar << p;
    } else {
        const std::int16_t null_mark = -1;
        ar << null_mark;
    }
}

template <class Archive, class T> void load_cell(Archive& ar, T*& p) {
    if constexpr (std::is_same<Archive, checked_iarchive>::value) {
        if (ar.take_null_pointer()) {
            p = nullptr;
            return;
        }
    }
    ar >> p;
}

// A list cell after the list class is known: count, item version, the elements.
template <class Archive, class T> void save_cell(Archive& ar, const std::list<T*>& cell) {
    const boost::serialization::collection_size_type count(cell.size());
    const boost::serialization::item_version_type item_version(0);
    ar << count << item_version;
    for (T* const& p : cell)
        ar << p;
}

template <class Archive, class T> void load_cell(Archive& ar, std::list<T*>& cell) {
    if constexpr (std::is_same<Archive, checked_iarchive>::value) {
        if (ar.take_empty_collection()) {
            cell.clear();
            return;
        }
    }
    boost::serialization::collection_size_type count;
    boost::serialization::item_version_type item_version(0);
    ar >> count >> item_version;
    cell.clear();
    for (std::size_t k = 0; k < count; ++k) {
        T* p = nullptr;
        ar >> p;
        cell.push_back(p);
    }
}

// Consumes the run of cells holding nothing that comes next (null pointers, empty lists),
// at most max; returns how many. Only the checked archive takes runs; others go cell by
// cell.
template <class T, class Archive> std::size_t skip_empty_cells(Archive& ar, std::size_t max) {
    if constexpr (std::is_same<Archive, checked_iarchive>::value) {
        if constexpr (std::is_pointer<T>::value)
            return ar.take_null_pointers(max);
        else
            return ar.take_empty_collections(max);
    }
    (void)ar, (void)max;
    return 0;
}

} // namespace persist

namespace boost {
namespace serialization {

template <class Archive> void serialize(Archive& ar, coord& c, const unsigned int) {
    ar& c.x& c.y;
}

template <class Archive> void serialize(Archive& ar, color& c, const unsigned int) {
    ar& c.r& c.g& c.b;
}

template <class Archive, class T> void serialize(Archive& ar, buf2d<T>& g, const unsigned int v) {
    split_free(ar, g, v);
}

template <class Archive> void save(Archive& ar, const buf2d<int>& g, const unsigned int) {
    persist::save_grid_block(ar, g);
}

// Plain grids are read straight into their cells, without looking ahead: the sizes
// bound what is allocated before the data is known to be there.
template <class Archive> void load(Archive& ar, buf2d<int>& g, const unsigned int) {
    int x = 0, y = 0;
    persist::load_grid_size(ar, x, y, 0);
    buf2d<int> fresh;
    fresh.reset_for_overwrite(x, y);
    if (fresh.cells() != 0)
        persist::load_block(ar, fresh.data.get(), fresh.cells() * sizeof(int));
    g = std::move(fresh);
}

template <class Archive> void save(Archive& ar, const buf2d<bool>& g, const unsigned int) {
    persist::save_grid_block(ar, g);
}

template <class Archive> void load(Archive& ar, buf2d<bool>& g, const unsigned int) {
    int x = 0, y = 0;
    persist::load_grid_size(ar, x, y, 0);
    buf2d<bool> fresh;
    fresh.reset_for_overwrite(x, y);
    const std::size_t n = fresh.cells();
    if (n != 0) {
        // Read as bytes, so that no byte other than 0 or 1 is ever taken for a bool.
        unsigned char* bytes = reinterpret_cast<unsigned char*>(fresh.data.get());
        persist::load_block(ar, bytes, n);
        for (std::size_t i = 0; i < n; ++i)
            if (bytes[i] > 1)
                throw persist::damaged_file("file is damaged: a flag is neither 0 nor 1");
    }
    g = std::move(fresh);
}

// The unit and city layers: every cell in the library's own form, empty ones included,
// in index order. The first cell goes through the library, which writes the class
// information; later cells of the same class carry only their data, written and read
// here without the per-object overhead (the bytes are the same: these classes are not
// tracked).
template <class Archive, class T>
void serialize(Archive& ar, sparse_grid<T>& g, const unsigned int v) {
    split_free(ar, g, v);
}

template <class Archive, class T>
void save(Archive& ar, const sparse_grid<T>& g, const unsigned int) {
    ar << g.size_x << g.size_y;
    const std::size_t n = g.cells();
    if (n == 0)
        return;
    const auto kept = g.in_order();
    auto next = kept.begin();
    const T nothing = T();
    for (std::size_t i = 0; i < n; ++i) {
        const T* cell = &nothing;
        if (next != kept.end() && next->first == i)
            cell = (next++)->second;
        if (i == 0)
            ar << *cell;
        else
            persist::save_cell(ar, *cell);
    }
}

template <class Archive, class T> void load(Archive& ar, sparse_grid<T>& g, const unsigned int) {
    int x = 0, y = 0;
    // A null pointer takes 2 bytes, an empty list more.
    persist::load_grid_size(ar, x, y, 2);
    g = sparse_grid<T>(x, y);
    const std::size_t n = g.cells();
    std::size_t i = 0;
    if (n != 0) {
        T first = T();
        ar >> first;
        g.put_at(0, std::move(first));
        i = 1;
    }
    while (i < n) {
        i += persist::skip_empty_cells<T>(ar, n - i);
        if (i < n) {
            T cell = T();
            persist::load_cell(ar, cell);
            g.put_at(i, std::move(cell));
            ++i;
        }
    }
}

} // namespace serialization
} // namespace boost
