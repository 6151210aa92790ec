// The play-test's own searches against the game's: the tiles within a settler's reach and
// their steps, the ways to them, the nearest tile that passes a test, and the site test
// over many tiles against the map's own rule, on open land, past water, unseen land and
// foreign land, and across the seam of a wrapping map.
#include "engine/playtest_sites.hpp"

#include "engine_world.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace engine_world;

namespace {

struct search_case {
    std::string name;
    bool wrap;
    coord start;
};

class playtest_search : public ::testing::TestWithParam<search_case> {
protected:
    world w;
    unit* walker = nullptr;
    playtest_search() {
        w.m.set_x_wrap(GetParam().wrap);
        w.land(0, 2, 29, 20);
        w.land(6, 8, 8, 14, ocean);   // a lake
        w.land(12, 4, 12, 12, hills); // a ridge it may cross
        w.land(3, 14, 5, 16, mountains);
        w.reveal_all();
        for (int y = 2; y <= 20; ++y) // a strip nobody has seen
            w.civ(0).fog.cells.set(10, y, 0);
        w.civ(0).fog.cells.set(10, 6, 1); // but for a gap
        w.found(1, 26, 10);               // a neighbour at peace, whose land it may not enter
        w.peace(0, 1);
        w.civ(0).update_known_land_owners(26, 10, 4);
        walker = w.place(0, settlers, GetParam().start.x, GetParam().start.y);
    }
};

TEST_P(playtest_search, reaches_the_tiles_and_steps_of_the_games_own_paths) {
    const coord start = GetParam().start;
    std::vector<reached_tile> reached;
    reachable_tiles(w.civ(0), walker, 6, reached);
    ASSERT_FALSE(reached.empty());
    EXPECT_TRUE(reached[0].tile == start);
    std::map<coord, int> steps;
    for (const reached_tile& r : reached)
        EXPECT_TRUE(steps.emplace(r.tile, r.steps).second) << r.tile.x << "," << r.tile.y;
    // Without roads every step costs the same, so the game's path has the fewest steps.
    for (int dx = -7; dx <= 7; ++dx)
        for (int dy = -7; dy <= 7; ++dy) {
            const coord t(w.m.wrap_x(start.x + dx), w.m.wrap_y(start.y + dy));
            if (w.m.get_terrain(t.x, t.y) == -1)
                continue;
            const coord_path p = find_unit_path(w.civ(0), walker, false, start, t, false, false);
            const int expected = p.empty() || int(p.size()) - 1 > 6 ? -1 : int(p.size()) - 1;
            const auto it = steps.find(t);
            EXPECT_EQ(it == steps.end() ? -1 : it->second, expected) << t.x << "," << t.y;
        }
    // Each way runs from tile to next tile, one step at a time, as many as its steps.
    for (std::size_t i = 0; i < reached.size(); ++i) {
        const coord_path way = way_to(reached, int(i));
        ASSERT_EQ(int(way.size()), reached[i].steps);
        coord at = start;
        for (const coord& next : way) {
            EXPECT_LE(w.m.xdist(at.x, next.x), 1);
            EXPECT_LE(w.m.ydist(at.y, next.y), 1);
            at = next;
        }
        EXPECT_TRUE(at == reached[i].tile);
    }
}

TEST_P(playtest_search, the_nearest_tile_that_passes_is_as_near_as_the_games) {
    const coord start = GetParam().start;
    const tile_test hilly = [this](const coord& c) { return w.m.get_terrain(c.x, c.y) == hills; };
    const coord_path mine = nearest_within(w.civ(0), walker, hilly, start, 10);
    const coord_path games = find_nearest(w.civ(0), walker, false, start, hilly);
    ASSERT_FALSE(games.empty());
    if (games.size() > 11) {
        EXPECT_TRUE(mine.empty());
        return;
    }
    ASSERT_EQ(mine.size(), games.size());
    EXPECT_TRUE(mine.front() == start);
    EXPECT_TRUE(hilly(mine.back()));
}

TEST_P(playtest_search, sites_near_many_cities_follow_the_maps_own_rule) {
    const coord start = GetParam().start;
    auto found = [this](int civ, int x, int y) {
        if (w.m.can_found_city_on(x, y))
            w.found(civ, x, y);
    };
    found(0, w.m.wrap_x(start.x + 3), start.y);
    found(1, w.m.wrap_x(start.x - 4), start.y + 2);
    found(0, w.m.wrap_x(start.x + 1), start.y - 5);
    found(1, w.m.wrap_x(start.x - 2), start.y - 3);
    free_sites_near sites;
    sites.begin(w.m, w.game->civs, start, 6);
    int free = 0;
    for (int dx = -6; dx <= 6; ++dx)
        for (int dy = -6; dy <= 6; ++dy) {
            const coord t(w.m.wrap_x(start.x + dx), w.m.wrap_y(start.y + dy));
            EXPECT_EQ(sites.free(w.civ(0), t), free_site(w.m, w.civ(0), t)) << t.x << "," << t.y;
            free += sites.free(w.civ(0), t) ? 1 : 0;
        }
    EXPECT_GT(free, 20); // the case is not empty
}

INSTANTIATE_TEST_SUITE_P(
    lands, playtest_search,
    ::testing::Values(search_case{"open_land", false, coord(16, 12)},
                      search_case{"by_the_lake_and_the_unseen_strip", false, coord(9, 10)},
                      search_case{"by_the_map_edge", false, coord(1, 3)},
                      search_case{"across_the_seam", true, coord(1, 12)},
                      search_case{"next_to_foreign_land", true, coord(22, 9)}),
    [](const ::testing::TestParamInfo<search_case>& info) { return info.param.name; });

} // namespace
