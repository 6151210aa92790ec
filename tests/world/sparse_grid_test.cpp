// The sparse grid against a dense grid of the same writes: reads, sizes, the cells kept.
#include "world/sparse_grid.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <list>

// Random writes go to a sparse and a dense grid alike, and afterwards each cell must read the same
// in both. The second test fills and empties single slots by hand to see when a cell stops being
// kept.
TEST(sparse_grid, matches_a_dense_grid_under_random_writes) {
    const int w = 13, h = 7;
    sparse_grid<int*> sparse(w, h);
    buf2d<int*> dense(w, h, nullptr);
    int values[3] = {};
    std::srand(5);
    for (int step = 0; step < 2000; ++step) {
        // Coordinates run from -2 to two past the last column and row, so some writes fall outside
        // and must be ignored by both grids.
        const int x = std::rand() % (w + 4) - 2, y = std::rand() % (h + 4) - 2;
        const int k = std::rand() % 4;
        // About a quarter of the writes store null, which must remove the cell.
        int* v = k == 3 ? nullptr : &values[k];
        sparse.set(x, y, v);
        dense.set(x, y, v);
    }
    std::size_t filled = 0;
    for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x) {
            const int* const* cell = dense.get(x, y);
            const int* want = cell ? *cell : nullptr;
            ASSERT_EQ(want, sparse.value(x, y)) << x << "," << y;
            ASSERT_EQ(want != nullptr, sparse.find(x, y) != nullptr);
            filled += want != nullptr;
        }
    EXPECT_EQ(filled, sparse.filled());
    EXPECT_EQ(std::size_t(w * h), sparse.cells());
    // Holds one more than the previous index, so the order must be strictly ascending, without
    // repeats.
    std::size_t last = 0;
    for (const auto& cell : sparse.in_order()) {
        EXPECT_TRUE(cell.first >= last);
        EXPECT_EQ(dense.data[cell.first], *cell.second);
        last = cell.first + 1;
    }
}

TEST(sparse_grid, a_slot_left_empty_is_dropped_and_outside_has_none) {
    sparse_grid<std::list<int>> g(4, 4);
    EXPECT_EQ(nullptr, g.slot(4, 0));
    EXPECT_EQ(nullptr, g.slot(0, -1));
    g.slot(1, 2)->push_back(7);
    EXPECT_EQ(1u, g.filled());
    g.drop_if_empty(1, 2); // still holds 7
    EXPECT_EQ(1u, g.filled());
    g.find(1, 2)->clear();
    g.drop_if_empty(1, 2);
    EXPECT_TRUE(g.empty());
    // A 4 by 4 grid has indexes 0 to 15.
    g.put_at(16, std::list<int>{1}); // past the end: ignored
    g.put_at(3, std::list<int>());   // empty: not kept
    EXPECT_TRUE(g.empty());
}
