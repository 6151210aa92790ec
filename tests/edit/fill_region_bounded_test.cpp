// The bounded fill search (the outline's preview): the same region as a full
// search, or nothing when it holds more tiles than the limit, and a cost that
// follows the tiles it visits: on a 1024x1024 map it allocates under a quarter
// of one byte per tile, counted through the global allocation functions.
#include "edit/fill_region.hpp"
#include "small_world_tables.hpp"
#include "world/map.hpp"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

using namespace edit_test;

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> counted{0};

} // namespace

void* operator new(std::size_t n) {
    if (counting)
        counted += n;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return ::operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Bytes allocated while f runs.
template <class F> std::size_t bytes_allocated(F f) {
    counted = 0;
    counting = true;
    f();
    counting = false;
    return counted;
}

} // namespace

TEST(fill_region_bounded, a_preview_search_allocates_by_the_tiles_it_visits) {
    map m(1024, 1024, terrain_table(), resource_table());
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            m.set_terrain(x, y, grass);
    // A 30 by 30 lake, and the grass around it beyond the limit.
    for (int y = 500; y < 530; ++y)
        for (int x = 500; x < 530; ++x)
            m.set_terrain(x, y, desert);
    std::vector<coord> lake, grass_region;
    const std::size_t small =
        bytes_allocated([&] { lake = fill_region(m, coord(510, 510), 4096); });
    const std::size_t given_up =
        bytes_allocated([&] { grass_region = fill_region(m, coord(0, 0), 4096); });
    EXPECT_EQ(900u, lake.size());
    EXPECT_TRUE(grass_region.empty());
    EXPECT_LT(small, std::size_t(1024 * 1024 / 4)) << small;
    EXPECT_LT(given_up, std::size_t(1024 * 1024 / 4)) << given_up;
    EXPECT_EQ(lake, fill_region(m, coord(510, 510)));
}

TEST(fill_region_bounded, bounded_searches_give_the_full_region_or_nothing_on_random_maps) {
    std::srand(11);
    map m(120, 90, terrain_table(), resource_table());
    for (int round = 0; round < 24; ++round) {
        m.set_x_wrap(round % 2 == 0);
        m.set_y_wrap(round % 4 >= 2);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
                m.set_terrain(x, y, std::rand() % (2 + round % 4) == 0 ? hills : grass);
        for (int i = 0; i < 6; ++i) {
            const coord s(std::rand() % 120, std::rand() % 90);
            const std::vector<coord> full = fill_region(m, s);
            const std::size_t limits[] = {full.size(), full.size() - 1, full.size() + 1,
                                          std::size_t(std::rand() % 1300)};
            for (std::size_t limit : limits)
                ASSERT_EQ(limit >= full.size() ? full : std::vector<coord>(),
                          fill_region(m, s, limit))
                    << round << " " << s.x << "," << s.y << " limit " << limit;
        }
    }
}
