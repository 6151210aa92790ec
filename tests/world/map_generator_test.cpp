// Tests of the random map generator: its measures on hand-made maps, start positions, and
// whole generated maps checked against a plain second reading of the same steps.
#include "world/astar.hpp"
#include "world/climate.hpp"
#include "world/fixed_divisor.hpp"
#include "world/generator_phases.hpp"
#include "world/map.hpp"
#include "world/sea_distance.hpp"

#include "reference_astar.hpp"
#include "rules/rule_readers.hpp"
#include "test_ruleset.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <set>
#include <string>
#include <vector>

namespace {

// Terrain indices of the small hand-made table.
enum { ocean = 0, sea = 1, plains = 2, hills = 3, peaks = 4, grass = 5 };

resource_configuration small_table() {
    // Slots 6.. are ocean; the table keeps the values of one built for loading.
    test_ruleset::terrain_options rest;
    rest.unused_class = class_ocean;
    rest.rule_file_defaults = false;
    // The row order must match the terrain enum above, because the tests address terrains by
    // index. Only rows 2 and 5 are of the land class, and their first number, 1 for plains against
    // 3 for grass, is what the demanding start position test tells apart.
    return test_ruleset::terrain_table({{"", 0, 0, 0, class_ocean, 0, 0, "0000"},
                                        {"", 0, 0, 0, class_sea, 0, 0, "0000"},
                                        {"", 1, 1, 1, class_land, 0, 0, "1000"},
                                        {"", 0, 0, 0, class_hills, 0, 0, "0000"},
                                        {"", 0, 0, 0, class_mountains, 0, 0, "0000"},
                                        {"", 3, 1, 1, class_land, 0, 0, "1000"}},
                                       rest);
}

// GoogleTest builds a new fixture for each test, so changes to m do not carry over. The map starts
// as all ocean, and tests that need dry ground call land_everywhere first. With 60 rows, row 30 is
// the equator and row 0 the pole.
struct small_map_test : ::testing::Test {
    map m{12, 60, small_table(), resource_map()};
    void land_everywhere() {
        for (int y = 0; y < m.size_y(); ++y)
            for (int x = 0; x < m.size_x(); ++x)
                m.set_terrain(x, y, plains);
    }
};

TEST_F(small_map_test, distance_to_sea_counts_positions_and_mountains_triple) {
    land_everywhere();
    m.set_terrain(5, 30, sea);
    m.set_terrain(6, 31, peaks);
    // Both ends of the path count, so a water tile is at distance 1 from itself and its neighbour
    // at 2. The mountain at (6, 31) counts 3 and the water 1, which makes 4.
    EXPECT_EQ(m.distance_to_sea(5, 30), 1);
    EXPECT_EQ(m.distance_to_sea(4, 30), 2);
    EXPECT_EQ(m.distance_to_sea(6, 31), 4);
    EXPECT_EQ(m.distance_to_sea(8, 28), 4); // no shortest path passes the mountain
    // Folded start: one column beyond the seam is the first column.
    EXPECT_EQ(m.distance_to_sea(12 + 4, 30), m.distance_to_sea(4, 30));
}

TEST_F(small_map_test, distance_to_sea_ends_on_a_map_without_water) {
    land_everywhere();
    // Zero means that no water was found. It cannot be mixed up with a real distance, since those
    // start at 1.
    EXPECT_EQ(m.distance_to_sea(3, 3), 0);
    m.set_x_wrap(false);
    EXPECT_EQ(m.distance_to_sea(0, 59), 0);
    EXPECT_EQ(m.distance_to_sea(-7, 70), 0);
    // Water in the far corner of a map that does not wrap is still found from off the grid.
    m.set_terrain(11, 59, sea);
    // A diagonal step counts like a straight one, so the larger offset decides: 59 rows make 59
    // steps and 60 positions. From (-3, -5) it is 64 rows down, hence 65.
    EXPECT_EQ(m.distance_to_sea(0, 0), 60);
    EXPECT_EQ(m.distance_to_sea(-3, -5), 65);
}

TEST_F(small_map_test, all_eight_search_ignores_terrain_and_bounds) {
    // The goal lies off the grid, three diagonal steps from the start, so the path has 4
    // positions. No other path is as short, so comparing whole paths below does not hang on how
    // ties are broken.
    auto goal = [](const coord& c) { return c == coord(-2, 61); };
    const std::list<coord> path = m.find_path_all_eight(coord(1, 58), goal);
    const coord_path plain = astar_search(all_eight_neighbours(), unit_step_cost_one(),
                                          zero_heuristic(), goal, coord(1, 58));
    EXPECT_EQ(path.size(), 4u);
    EXPECT_EQ(path, plain);
    EXPECT_EQ(path.back(), coord(-2, 61));
}

TEST_F(small_map_test, temperature_and_humidity_by_latitude_and_distance) {
    land_everywhere();
    // Water column 0; column 5 lies at distance 6, column 1 next to the water.
    for (int y = 0; y < 60; ++y)
        m.set_terrain(0, y, sea);
    m.set_x_wrap(false);
    EXPECT_EQ(m.distance_to_sea(5, 30), 6);
    // At distance 6 the sea has no effect, which leaves the plain values of the equator, 9, and
    // the pole, 1. Column 1 has distance 2, so its humidity is 1 * 2 + 1 = 3 at the equator and 3
    // * 2 - 2 = 4 at the pole.
    EXPECT_EQ(m.get_temperature(5, 30), 9);
    EXPECT_EQ(m.get_temperature(5, 0), 1);
    EXPECT_EQ(m.get_humidity(1, 30), 3);
    EXPECT_EQ(m.get_humidity(1, 0), 4);
    // The coast is milder: equator 9 - 2, pole 1 + 2.
    EXPECT_EQ(m.get_temperature(1, 30), 7);
    EXPECT_EQ(m.get_temperature(1, 0), 3);
    // Humidity is held in 1..9 (deep inland near the pole: 3 * 6 - 2).
    EXPECT_EQ(m.get_humidity(5, 0), 9);
    // Row 45 has latitude 0.5 (> 0.4), row 36 0.2 (> 0.1, not > 0.25): factors 3 and 1.
    EXPECT_EQ(m.get_humidity(1, 45), 4);
    // 1 * 2 - 2 gives 0, which is raised to the lower bound 1.
    EXPECT_EQ(m.get_humidity(1, 36), 1);
}

TEST_F(small_map_test, raise_mountains_makes_a_diamond) {
    land_everywhere();
    // Size 3 reaches one tile each way. The centre becomes mountains, the four tiles at Manhattan
    // distance 1 become hills, and the corners at distance 2 lie in the square but keep their
    // terrain.
    m.raise_mountains(5, 30, 3);
    EXPECT_EQ(m.get_terrain(5, 30), peaks);
    for (coord c : {coord(4, 30), coord(6, 30), coord(5, 29), coord(5, 31)})
        EXPECT_EQ(m.get_terrain(c.x, c.y), hills);
    for (coord c : {coord(4, 29), coord(6, 29), coord(4, 31), coord(6, 31)})
        EXPECT_EQ(m.get_terrain(c.x, c.y), plains);

    land_everywhere();
    m.set_terrain(5, 29, sea);
    // An even size reaches one tile less to the right and down: size 2 covers only the offsets -1
    // and 0. That is why (6, 30) and (5, 31) stay plains here.
    m.raise_mountains(5, 30, 2);
    EXPECT_EQ(m.get_terrain(5, 30), peaks);
    EXPECT_EQ(m.get_terrain(4, 30), hills);
    EXPECT_EQ(m.get_terrain(5, 29), sea); // water is never raised
    EXPECT_EQ(m.get_terrain(6, 30), plains);
    EXPECT_EQ(m.get_terrain(5, 31), plains);

    // Writes are not folded: at the seam the part beyond the last column is lost.
    land_everywhere();
    m.raise_mountains(11, 30, 3);
    EXPECT_EQ(m.get_terrain(10, 30), hills);
    EXPECT_EQ(m.get_terrain(0, 30), plains);
}

TEST_F(small_map_test, make_coast_around_turns_only_ocean_into_coast) {
    m.set_terrain(0, 10, plains);
    m.set_terrain(1, 11, hills);
    // The centre touches the seam, so its neighbours in column -1 are expected in column 11. In
    // contrast to raise_mountains, these writes are folded.
    m.make_coast_around(0, 10, sea);
    EXPECT_EQ(m.get_terrain(0, 10), plains);
    EXPECT_EQ(m.get_terrain(1, 11), hills);
    for (coord c : {coord(11, 9), coord(11, 10), coord(11, 11), coord(0, 9), coord(1, 9),
                    coord(1, 10), coord(0, 11)})
        EXPECT_EQ(m.get_terrain(c.x, c.y), sea);
    EXPECT_EQ(m.get_terrain(2, 10), ocean);
}

// Land terrains of given temperatures and humidities for the two pickers.
struct climate_table_case {
    // Entry i is the temperature of terrain i, and 0 fits whatever temperature is asked. The
    // expected list holds the direct matches in index order, followed by terrains one degree away,
    // which are added only while fewer than three were found.
    std::vector<int> temperatures;
    int asked;
    std::vector<int> expected;
};

TEST(map_climate, terrains_for_temperature) {
    const climate_table_case cases[] = {
        {{5, 0, 7}, 5, {0, 1}},       // fewer than three, but no 4 or 6
        {{5, 4, 6, 3}, 5, {0, 1, 2}}, // 4 and 6 added in index order
        {{5, 5, 0, 4}, 5, {0, 1, 2}}, // three found: nothing added
        {{2, 1, 3}, 1, {1, 0}},       // at the cold end only t + 1 is added
        {{8, 9, 10}, 9, {1, 0}},      // at the hot end only t - 1
    };
    for (const auto& c : cases) {
        resource_configuration rc;
        // Every slot is made ocean first, so that terrains the case does not name cannot slip into
        // the result.
        for (int t = 0; t < max_terrain_types; ++t)
            rc.terrain_type[t] = class_ocean;
        for (std::size_t i = 0; i < c.temperatures.size(); ++i) {
            rc.terrain_type[i] = class_land;
            rc.temperature[i] = c.temperatures[i];
        }
        rc.terrain_type[10] = class_hills; // never a candidate
        rc.temperature[10] = c.asked;
        map m(40, 40, rc, resource_map());
        EXPECT_EQ(m.terrains_for_temperature(c.asked), c.expected) << "asked " << c.asked;
    }
}

TEST(map_climate, filter_by_humidity_takes_the_nearest_humidity) {
    resource_configuration rc;
    const int humidity[] = {2, 6, 0, 5, 4};
    for (int t = 0; t < 5; ++t) {
        rc.terrain_type[t] = class_land;
        rc.humidity[t] = humidity[t];
    }
    rc.terrain_type[5] = class_hills; // humidity 0 but not land: not "any"
    map m(40, 40, rc, resource_map());
    // Terrains 0 and 1 have humidities 2 and 6. Asked for 5, they are 3 and 1 away, so only
    // terrain 1 stays; asked for 4, both are 2 away and the tie keeps both.
    EXPECT_EQ(m.filter_by_humidity({0, 1}, 5), std::vector<int>{1});
    EXPECT_EQ(m.filter_by_humidity({0, 1}, 4), (std::vector<int>{0, 1}));
    // Humidity 0 counts as an exact match. Beside terrain 2 with 0 and terrain 3 with 5, the 6 of
    // terrain 1 is one too far and drops out.
    EXPECT_EQ(m.filter_by_humidity({1, 2, 3}, 5), (std::vector<int>{2, 3}));
    EXPECT_EQ(m.filter_by_humidity({5}, 3), std::vector<int>{});
    EXPECT_EQ(m.filter_by_humidity({}, 3), std::vector<int>{});
}

TEST_F(small_map_test, no_start_positions_where_cities_are_forbidden) {
    // All ocean: 4000 attempts, two random numbers each, then it gives up.
    std::srand(11);
    EXPECT_TRUE(m.find_start_positions(4, false, 10).empty());
    // The number drawn next shows how many were used before it: it equals the one after the replay
    // below only if the search left the random sequence at the same place.
    const int after = std::rand();
    std::srand(11);
    for (int i = 0; i < 8000; ++i)
        std::rand();
    EXPECT_EQ(after, std::rand());
}

TEST_F(small_map_test, start_positions_keep_their_distance_and_demands) {
    land_everywhere();
    std::srand(5);
    std::vector<coord> found = m.find_start_positions(6, false, 9);
    ASSERT_EQ(found.size(), 6u);
    for (std::size_t i = 0; i < found.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(m.manhattan_distance(found[i].x, found[i].y, found[j].x, found[j].y), 9);
    // Plains give 1 food each: the demanding test needs food above 1 on two tiles.
    EXPECT_EQ(m.find_start_positions(3, true, 0).size(), 0u);
    // Two grass tiles are the least that meets the demand, so a start found now must have both
    // within its reach. The bound of 3 on the distance below follows from that.
    m.set_terrain(3, 20, grass);
    m.set_terrain(4, 20, grass);
    std::srand(5);
    std::vector<coord> rich = m.find_start_positions(1, true, 0);
    ASSERT_EQ(rich.size(), 1u);
    EXPECT_LE(m.manhattan_distance(rich[0].x, rich[0].y, 3, 20), 3);
}

TEST(map_generator, refuses_maps_of_twenty_rows_or_fewer) {
    // Twenty is the largest refused height. Continents start in a row drawn with rand() % (rows -
    // 20), as in ref_generate, which would divide by zero here.
    map m(50, 20, small_table(), resource_map());
    m.set_terrain(3, 3, plains);
    tess_test::captured_stream err(2);
    m.generate_terrain();
    std::string text = err.release();
    EXPECT_NE(text.find("more than 20 rows"), std::string::npos) << text;
    // The hand-set tile is still there, so the refusal comes before the map is filled with ocean.
    EXPECT_EQ(m.get_terrain(3, 3), plains);
}

// ---------------------------------------------------------------------------------------
// A plain second reading of the generator, with std::set and the plain search.

// The distance to the sea from the plain search: positions on the path, mountains triple.
int ref_distance_to_sea(const map& m, int x, int y) {
    // No bounds are checked and nothing is folded here, so the search may walk off the grid; what
    // lies there is left to get_terrain. The order of the neighbours matters, because it can
    // decide which of several equally short paths is found.
    auto all_eight = [](const coord& c) {
        std::vector<coord> around;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    around.push_back(coord(c.x + dx, c.y + dy));
        return around;
    };
    auto water = [&m](const coord& c) { return m.resconf.is_water(m.get_terrain(c.x, c.y)); };
    int d = 0;
    // The search prices each step at 1, mountains included. They count triple only when the
    // finished path is added up, so the result is the cost of a path with the fewest steps, not
    // the lowest cost over all paths.
    for (const coord& at : tess_test::reference_search(
             all_eight, [](const coord&, const coord&) { return 1; },
             [](const coord&) { return 0; }, water, coord(x, y)))
        d += m.resconf.is_mountains(m.get_terrain(at.x, at.y)) ? 3 : 1;
    return d;
}

double ref_lat(const map& m, int y) {
    // This is 0 in the middle row and 1 in row 0. With 60 rows, row 45 gives 0.75 * 2 - 1 = 0.5.
    // The last row stays just below 1, as row 59 gives about 0.97.
    return std::fabs((0.5 * y) / (0.5 * m.size_y()) * 2 - 1);
}

int ref_humidity(const map& m, int x, int y) {
    double lat = ref_lat(m, y);
    // The limits are float constants and must stay so, since they decide rows that fall on a
    // limit. Row 33 of 60 has a latitude a hair above 0.1 as a double, yet below 0.1f, so it still
    // gets the + 1 of the next line.
    int mul = lat > 0.4f ? 3 : (lat > 0.25f ? 2 : 1);
    int a = mul * ref_distance_to_sea(m, x, y) + (lat < 0.1f ? 1 : -2);
    return std::min(9, std::max(1, a));
}

int ref_temperature(const map& m, int x, int y) {
    // Narrowing to float matters for the rounding below. Row 42 of 60 has latitude 0.39999... as a
    // double, which times 10 would be cut to 3; as a float it gives 4, and so temperature 6
    // instead of 7.
    float lat = float(ref_lat(m, y));
    int b = int(lat * 10);
    // Bands 0 and 1 both give 9, and from there each band is one degree colder, down to 1 for
    // bands 9 and 10.
    int e = b <= 0 ? 9 : 10 - std::min(b, 9);
    int d = ref_distance_to_sea(m, x, y);
    if (d <= 2 && e <= 3)
        e += d;
    else if (d <= 2 && e > 6)
        e -= d;
    return std::min(9, std::max(1, e));
}

void ref_coast(map& m, int x, int y, int t) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx || dy) && m.resconf.is_ocean(m.get_terrain(x + dx, y + dy)))
                m.set_terrain(x + dx, y + dy, t);
}

// The steps build on each other: continents, mountain ranges, climate, rivers, resources. Each
// rand() call must come in the same order and under the same conditions as in generate_terrain,
// because one draw more or less shifts everything after it.
void ref_generate(map& m) {
    const resource_configuration& rc = m.resconf;
    int w = m.size_x(), h = m.size_y(), n = w * h;
    m.fill_ocean();
    int sea_t = rc.first_of_class(class_sea), land_t = rc.first_of_class(class_land);
    for (int k = 0; k < n / 800; ++k) {
        int x = std::rand() % w;
        // Continents start at least ten rows from the top and bottom. With 21 rows the start is
        // fixed at row 10, but the number is still drawn.
        int y = std::rand() % (h - 20) + 10;
        m.set_terrain(x, y, land_t);
        ref_coast(m, x, y, sea_t);
        std::vector<coord> frontier{coord(x, y)};
        std::set<coord> visited;
        int steps = std::rand() % (n / 10);
        for (int i = 0; i <= steps && !frontier.empty(); ++i) {
            int pick = std::rand() % int(frontier.size());
            coord s = frontier[pick];
            // A tile can be in the frontier several times, since only visited tiles are kept out
            // below. Picking such a copy again uses up a step and a random number, and the copy
            // stays in the frontier.
            if (visited.count(s))
                continue;
            visited.insert(s);
            // The rest must keep its order, because later picks are by index. Filling the gap with
            // the last entry would be quicker but would grow another continent from the same
            // numbers.
            frontier.erase(frontier.begin() + pick);
            m.terrain.set(s.x, s.y, land_t);
            ref_coast(m, s.x, s.y, sea_t);
            std::vector<coord> next;
            // The order left, right, up, down fixes the index of each new tile. Without wrapping
            // the column is not checked, so growth may go on beyond the side edges, while rows are
            // held on the map.
            next.push_back(coord(m.x_wrap ? m.wrap_x(s.x - 1) : s.x - 1, s.y));
            next.push_back(coord(m.x_wrap ? m.wrap_x(s.x + 1) : s.x + 1, s.y));
            if (s.y > 0)
                next.push_back(coord(s.x, s.y - 1));
            if (s.y < h - 1)
                next.push_back(coord(s.x, s.y + 1));
            for (coord c : next)
                if (!visited.count(c))
                    frontier.push_back(c);
        }
    }
    for (int k = 0; k < n / 80; ++k) {
        // The declarators of one declaration are evaluated from left to right, so x, y and d take
        // their numbers in this order. Passing the same calls as function arguments would not
        // guarantee that.
        int x = std::rand() % w, y = std::rand() % h, d = std::rand() % 8;
        int length = std::rand() % 20 + 4, size = 3;
        for (int i = 0; i < length; ++i) {
            // d drifts without being reduced and can fall below zero. In C++ the remainder is then
            // negative, for example -1 % 8 is -1, which matches no case of the switch and moves
            // the range by (-1, -1) like 0 and 2.
            int u = d % 8;
            if (!rc.is_water(m.get_terrain(x, y))) {
                int c = size / 2;
                // The square is centred for odd sizes and leans left and up for even ones: size 5
                // covers -2..2, size 4 covers -2..1.
                for (int di = -c; di <= c + size % 2 - 1; ++di)
                    for (int dj = -c; dj <= c + size % 2 - 1; ++dj) {
                        if (rc.is_water(m.get_terrain(x + di, y + dj)))
                            continue;
                        int e = std::abs(di) + std::abs(dj);
                        if (e == c)
                            m.terrain.set(x + di, y + dj, rc.first_of_class(class_hills));
                        if (e < c)
                            m.terrain.set(x + di, y + dj, rc.first_of_class(class_mountains));
                    }
            }
            size += std::rand() % 3 - 1;
            size = size <= 1 ? 2 : (size > 5 ? 5 : size);
            int dx = -1, dy = -1;
            switch (u) {
            case 1:
                dy = 0;
                break;
            case 3:
            case 4:
                dx = 0;
                break;
            case 5:
            case 7:
                dx = 1;
                break;
            case 6:
                dx = 1;
                dy = 0;
                break;
            default:
                break;
            }
            // Folding comes first, then clamping: a wrapping map carries the range over the seam,
            // any other holds it at the edge.
            x = std::min(w - 1, std::max(0, m.wrap_x(x + dx)));
            y = std::min(h - 1, std::max(0, m.wrap_y(y + dy)));
            d += std::rand() % 3 - 1;
        }
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int t = m.get_terrain(x, y);
            if (rc.is_water(t) || rc.is_mountains(t))
                continue;
            int temp = ref_temperature(m, x, y);
            std::vector<int> cands = m.terrains_for_temperature(temp);
            // Hills survive only at temperatures 4 to 6; hotter or colder ones are turned into a
            // land terrain like flat tiles. Neither water nor mountains change in this loop, so
            // the distances stay the same from tile to tile.
            if (rc.is_hills(t) && temp > 3 && temp <= 6)
                continue;
            std::vector<int> picks = m.filter_by_humidity(cands, ref_humidity(m, x, y));
            // When nothing fits, the tile stays as it is and no random number may be drawn.
            if (!picks.empty())
                m.set_terrain(x, y, picks[std::rand() % int(picks.size())]);
        }
    for (int k = 0; k < n / 20; ++k) {
        int x = std::rand() % w, y = std::rand() % h;
        if (rc.is_water(m.get_terrain(x, y)))
            continue;
        int o = std::rand() % 4;
        std::vector<coord> path{coord(x, y)};
        while (x >= 0 && x < w && y >= 0 && y < h) {
            int t = m.get_terrain(x, y);
            // A river that reaches a dry tile is given up. Nothing has been marked yet, because
            // the path is written to the map only once it meets water.
            if (ref_humidity(m, x, y) <= 2)
                break;
            int r = std::rand();
            bool hill = rc.is_hills(t), flat = !hill && !rc.is_mountains(t);
            bool set = r & 1;
            // Each o allows two directions, left or up, up or right, down or left, right or down,
            // and the low bit of r chooses between them. A river therefore does not turn back on
            // itself.
            if (o == 0)
                (set ? x : y) -= 1;
            else if (o == 1)
                set ? y -= 1 : x += 1;
            else if (o == 2)
                set ? y += 1 : x -= 1;
            else
                (set ? x : y) += 1;
            x = m.wrap_x(x);
            y = m.wrap_y(y);
            int t2 = m.get_terrain(x, y);
            if (rc.is_water(t2)) {
                for (coord c : path)
                    m.set_river(c.x, c.y, true);
                break;
            }
            // Rivers do not climb: from hills to mountains, or from flat land to either, the river
            // ends without being marked.
            if ((hill && rc.is_mountains(t2)) || (flat && (rc.is_hills(t2) || rc.is_mountains(t2))))
                break;
            path.push_back(coord(x, y));
        }
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int t = m.get_terrain(x, y);
            std::vector<int> picks;
            for (const auto& r : m.rmap)
                for (int k = 0; k < 4; ++k)
                    if (r.second.allowed_terrain[k] != 0 && r.second.allowed_terrain[k] == t + 1 &&
                        r.second.rarity[k] != 0 &&
                        unsigned(std::rand()) % unsigned(r.second.rarity[k]) == 0)
                        picks.push_back(r.first);
            // A single hit is placed without a further draw; only a choice among several costs one
            // more number.
            if (picks.size() == 1)
                m.set_resource(x, y, picks[0]);
            else if (picks.size() > 1)
                m.set_resource(x, y, picks[std::rand() % int(picks.size())]);
        }
}

unsigned long long checksum(const map& m) {
    unsigned long long sum = 1469598103934665603ULL;
    // Each value is mixed into the running sum and multiplied on, with unsigned overflow wrapping
    // around. The result thus depends on the order of the tiles as well as on their values.
    auto mix = [&](long long v) { sum = (sum ^ (unsigned long long)(v)) * 1099511628211ULL; };
    for (int y = 0; y < m.size_y(); ++y)
        for (int x = 0; x < m.size_x(); ++x) {
            mix(m.get_terrain(x, y));
            mix(m.get_resource(x, y));
            mix(m.has_river(x, y));
        }
    return sum;
}

struct generated_case {
    int w, h;
    bool x_wrap;
    unsigned seed;
};

class generated_map_test : public ::testing::TestWithParam<generated_case> {};

TEST_P(generated_map_test, matches_the_plain_reading_and_its_distances) {
    const generated_case c = GetParam();
    const std::string rules = std::string(TESS_DATA_DIR) + "/rulesets/default/rules";
    const resource_configuration rc = read_terrain_file(rules + "/terrain.txt");
    const resource_map resources = read_resource_file(rules + "/resources.txt");
    map fast(c.w, c.h, rc, resources), plain(c.w, c.h, rc, resources);
    fast.set_x_wrap(c.x_wrap);
    plain.set_x_wrap(c.x_wrap);
    std::srand(c.seed);
    fast.generate_terrain();
    // Equal maps alone would not show a surplus draw at the very end, so the next number of the
    // sequence is compared too.
    const int next_fast = std::rand();
    std::srand(c.seed);
    ref_generate(plain);
    EXPECT_EQ(next_fast, std::rand()) << "the same random numbers are drawn";
    EXPECT_EQ(checksum(fast), checksum(plain));

    int land = 0, rivers = 0, resources_placed = 0, mountains = 0;
    const sea_distance distance(fast);
    sea_distance_field field(fast, climate_distance_cap);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const int t = fast.get_terrain(x, y);
            land += !rc.is_water(t);
            mountains += rc.is_mountains(t);
            rivers += fast.has_river(x, y);
            resources_placed += fast.get_resource(x, y) != 0;
            // One tile in three along each row is checked, as every check runs a full plain
            // search. The field holds its distances at the cap, so the expected value is cut there
            // as well.
            if (!rc.is_water(t) && (x + y) % 3 == 0) {
                const int expected = ref_distance_to_sea(fast, x, y);
                ASSERT_EQ(distance(x, y), expected) << x << ", " << y;
                ASSERT_EQ(fast.distance_to_sea(x, y), expected) << x << ", " << y;
                ASSERT_EQ(field.at(x, y), std::min(expected, climate_distance_cap))
                    << x << ", " << y;
            }
        }
    // A map worth having (the smallest ones may lack rivers): land, mountains, rivers and
    // resources all occur.
    if (c.w * c.h >= 3000) {
        // Land must cover more than a twentieth of the map: of the 3072 tiles of the 64 x 48 case,
        // at least 154.
        EXPECT_GT(land, c.w * c.h / 20);
        EXPECT_GT(mountains, 0);
        EXPECT_GT(rivers, 0);
        EXPECT_GT(resources_placed, 0);
    }
}

// The 50 x 21 case has the lowest height that is not refused. It and 40 x 40 stay below 3000 tiles
// and skip the checks on what must occur.
INSTANTIATE_TEST_SUITE_P(
    seeds, generated_map_test,
    ::testing::Values(generated_case{40, 40, true, 1}, generated_case{30, 300, false, 6},
                      generated_case{64, 48, true, 2}, generated_case{80, 60, true, 3},
                      generated_case{80, 60, false, 4}, generated_case{50, 21, false, 5},
                      generated_case{128, 48, false, 7}, generated_case{64, 50, true, 8}));

TEST(map_generator, continents_do_not_depend_on_the_margin_kept_off_the_edge) {
    // A tall narrow map whose columns do not wrap: continents spread far beyond both edges,
    // past a margin of one or eight columns into the side table.
    const std::string rules = std::string(TESS_DATA_DIR) + "/rulesets/default/rules";
    const resource_configuration rc = read_terrain_file(rules + "/terrain.txt");
    std::vector<int> first_terrain;
    int first_next = 0;
    // The widest margin comes first because its map is the one the others are compared with. The
    // map has 5400 tiles, which makes 6 continents of up to 540 steps on only 6 columns.
    for (int margin : {64, 8, 1}) {
        map m(6, 900, rc, resource_map());
        m.set_x_wrap(false);
        m.fill_ocean();
        std::srand(17);
        grow_continents(m, margin);
        const int next = std::rand();
        const std::vector<int> terrain(m.terrain.data.get(), m.terrain.data.get() + 6 * 900);
        if (margin == 64) {
            first_terrain = terrain;
            first_next = next;
            continue;
        }
        EXPECT_EQ(terrain, first_terrain) << "margin " << margin;
        EXPECT_EQ(next, first_next) << "margin " << margin;
    }
}

TEST(map_generator, continents_grown_on_worker_threads_are_those_grown_in_turn) {
    // Wrapping and not, with continents past a narrow margin into the side table, and
    // more continents than the workers hold in flight.
    const std::string rules = std::string(TESS_DATA_DIR) + "/rulesets/default/rules";
    const resource_configuration rc = read_terrain_file(rules + "/terrain.txt");
    struct grid_case {
        int w, h;
        bool wrap;
        int margin;
    };
    for (const grid_case c : {grid_case{6, 900, false, 1}, grid_case{200, 160, true, 64},
                              grid_case{200, 160, false, 2}}) {
        std::vector<int> first_terrain;
        int first_next = 0;
        // The run with 0 threads must come first, as it supplies the expected terrain and next
        // number. The 200 x 160 grids have 32000 tiles and so 40 continents.
        for (int threads : {0, 1, 3}) {
            map m(c.w, c.h, rc, resource_map());
            m.set_x_wrap(c.wrap);
            m.fill_ocean();
            std::srand(29);
            grow_continents(m, c.margin, threads);
            const int next = std::rand();
            const std::vector<int> terrain(m.terrain.data.get(), m.terrain.data.get() + c.w * c.h);
            if (threads == 0) {
                first_terrain = terrain;
                first_next = next;
                continue;
            }
            EXPECT_EQ(terrain, first_terrain) << c.w << "x" << c.h << ", " << threads;
            EXPECT_EQ(next, first_next) << c.w << "x" << c.h << ", " << threads;
        }
    }
}

TEST(map_generator, land_of_the_ocean_class_is_grown_in_order) {
    // Without a land class the continents are of terrain 0, here ocean, which coasts written
    // later can turn into sea again: the result depends on the order tiles were reached.
    resource_configuration rc;
    const int classes[] = {class_ocean, class_sea, class_hills, class_mountains};
    for (int t = 0; t < 4; ++t)
        rc.terrain_type[t] = classes[t];
    // With no terrain of the land class, both climate pickers return nothing. The climate step
    // then changes no tile and draws no number, which keeps the effect of the growth order visible
    // in the result.
    for (int t = 4; t < max_terrain_types; ++t)
        rc.terrain_type[t] = class_hills;
    map fast(60, 50, rc, resource_map()), plain(60, 50, rc, resource_map());
    std::srand(23);
    fast.generate_terrain();
    const int next_fast = std::rand();
    std::srand(23);
    ref_generate(plain);
    EXPECT_EQ(next_fast, std::rand());
    EXPECT_EQ(checksum(fast), checksum(plain));
}

TEST(map_climate, distances_from_the_cap_on_give_the_same_climate) {
    for (int rows : {21, 60, 1024})
        for (int y = 0; y < rows; ++y)
            for (int d = climate_distance_cap; d < climate_distance_cap + 40; ++d) {
                // The least humid case has factor 1 and -2, so 9 is reached from distance 11 on,
                // and the upper bound holds it there. Temperature looks at the distance only up to
                // 2.
                ASSERT_EQ(climate_humidity(y, rows, d), 9) << rows << " " << y << " " << d;
                ASSERT_EQ(climate_temperature(y, rows, d),
                          climate_temperature(y, rows, climate_distance_cap))
                    << rows << " " << y << " " << d;
            }
    // One below the cap still tells: humidity 8 on the equator with factor 1 and -2 at
    // latitude 0.2 (row 36 of 60).
    EXPECT_EQ(climate_humidity(36, 60, climate_distance_cap - 1), 8);
}

TEST(fixed_divisor, gives_the_quotient_and_remainder_of_a_division) {
    // The divisors include both ends of the 32-bit range, powers of two and their neighbours. The
    // numbers sit next to multiples, such as 640, 641 and 642, where a quotient that is off by one
    // would show.
    const std::uint32_t divisors[] = {
        1, 2, 3, 7, 10, 641, 65535, 65536, 2147483647u, 2147483648u, 4294967291u, 4294967295u};
    const std::uint32_t numbers[] = {0,           1,           2,           9,          640,
                                     641,         642,         65535,       65536,      1234567,
                                     2147483647u, 2147483648u, 4294967294u, 4294967295u};
    for (std::uint32_t d : divisors) {
        const fixed_divisor f(d);
        for (std::uint32_t x : numbers) {
            ASSERT_EQ(f.quotient(x), x / d) << x << " / " << d;
            ASSERT_EQ(f.remainder(x), x % d) << x << " % " << d;
        }
        for (std::uint32_t k = 0; k < 1000; ++k) {
            // The product wraps around at 32 bits. The multiplier is odd, so the 1000 numbers are
            // all different and scattered over the whole range.
            const std::uint32_t x = k * 2654435761u;
            ASSERT_EQ(f.quotient(x), x / d) << x << " / " << d;
            ASSERT_EQ(f.remainder(x), x % d) << x << " % " << d;
        }
    }
}

TEST(sea_distance_field, agrees_with_the_plain_search_held_at_the_cap) {
    // Maps mostly of water (each tile searched on its own) and mostly of land (layers from
    // the distance transform), with mountains and a wide island, under every wrapping.
    // Caps from the smallest, which a mountain beside the water already passes.
    for (int cap : {climate_distance_cap, 2, 3})
        for (int water_percent : {70, 10})
            for (int wrap = 0; wrap < 4; ++wrap) {
                map m(37, 29, small_table(), resource_map());
                // The two low bits of wrap switch columns and rows separately, which gives all
                // four combinations.
                m.set_x_wrap(wrap & 1);
                m.set_y_wrap(wrap & 2);
                std::srand(unsigned(water_percent + wrap));
                for (int y = 0; y < 29; ++y)
                    for (int x = 0; x < 37; ++x) {
                        const int r = std::rand() % 100;
                        m.set_terrain(x, y,
                                      r < water_percent ? sea : (r % 7 == 0 ? peaks : plains));
                    }
                // The island is 11 x 11 tiles, and its centre (8, 15) is six steps from the
                // nearest tile outside. The line of mountains from row 13 down makes distances
                // differ within a layer.
                for (int y = 10; y < 21; ++y) // an island wide enough for deeper layers
                    for (int x = 3; x < 14; ++x)
                        m.set_terrain(x, y, x == 8 && y > 12 ? peaks : plains);
                sea_distance_field field(m, cap);
                for (int y = 0; y < 29; ++y)
                    for (int x = 0; x < 37; ++x)
                        ASSERT_EQ(field.at(x, y), std::min(ref_distance_to_sea(m, x, y), cap))
                            << "cap " << cap << ", " << water_percent << "% water, wrap " << wrap
                            << " at " << x << ", " << y;
            }
}

} // namespace
