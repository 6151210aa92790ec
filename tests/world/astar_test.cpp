// Tests of the generic A* search: paths, ties in the heap, negative edges, the window state.
#include "world/astar.hpp"

#include "reference_astar.hpp"
#include "test_support.hpp"

#include <boost/function.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace {

// A graph given by explicit weighted edges; missing edges are not neighbours.
struct edge_graph {
    std::map<coord, std::map<coord, int>> edges;
    // Edges are directed: add(a, b) gives no way back from b to a. Adding the same pair again
    // overwrites its cost.
    void add(coord a, coord b, int cost) { edges[a][b] = cost; }
    std::set<coord> neighbours(const coord& c) const {
        std::set<coord> s;
        auto it = edges.find(c);
        if (it != edges.end())
            for (const auto& e : it->second)
                s.insert(e.first);
        return s;
    }
    // at() throws for a pair that was never added, so costs may be asked only for steps that
    // neighbours() returned.
    int cost(const coord& a, const coord& b) const { return edges.at(a).at(b); }
};

coord_path search(const edge_graph& g, coord start, coord target) {
    return astar_search([&](const coord& c) { return g.neighbours(c); },
                        [&](const coord& a, const coord& b) { return g.cost(a, b); },
                        zero_heuristic(), coord_equals{target}, start);
}

std::vector<coord> as_vector(const coord_path& p) {
    return std::vector<coord>(p.begin(), p.end());
}

TEST(astar, start_that_passes_the_goal_is_the_whole_path) {
    edge_graph g;
    g.add(coord(0, 0), coord(1, 0), 1);
    // A path includes its start, so zero steps give one entry. That sets it apart from the empty
    // path of a failed search.
    EXPECT_EQ(as_vector(search(g, coord(0, 0), coord(0, 0))), std::vector<coord>{coord(0, 0)});
}

TEST(astar, unreachable_goal_gives_an_empty_path) {
    edge_graph g;
    g.add(coord(0, 0), coord(1, 0), 1);
    EXPECT_TRUE(search(g, coord(0, 0), coord(5, 5)).empty());
}

TEST(astar, equal_routes_keep_the_first_predecessor_from_the_heap) {
    // (0,1) precedes (1,0) in coordinate order, so it is pushed and popped first and
    // becomes the goal's predecessor; the second route has the same g and changes nothing.
    edge_graph g;
    // (1,0) is added first, but the map and set sort by coordinate, so the order of these calls
    // has no effect on the result.
    g.add(coord(0, 0), coord(1, 0), 1);
    g.add(coord(0, 0), coord(0, 1), 1);
    g.add(coord(1, 0), coord(1, 1), 1);
    g.add(coord(0, 1), coord(1, 1), 1);
    EXPECT_EQ(as_vector(search(g, coord(0, 0), coord(1, 1))),
              (std::vector<coord>{coord(0, 0), coord(0, 1), coord(1, 1)}));
}

TEST(astar, strictly_better_route_replaces_predecessor_and_stale_entry_is_skipped) {
    edge_graph g;
    // The start offers (5,5) at g 10 and (1,0) at g 1. From (1,0) the goal costs 1 + 2 = 3, less
    // than 10, so its predecessor changes to (1,0) and the entry with 10 is the stale one.
    g.add(coord(0, 0), coord(5, 5), 10); // direct but dear
    g.add(coord(0, 0), coord(1, 0), 1);
    g.add(coord(1, 0), coord(5, 5), 2);
    EXPECT_EQ(as_vector(search(g, coord(0, 0), coord(5, 5))),
              (std::vector<coord>{coord(0, 0), coord(1, 0), coord(5, 5)}));
}

TEST(astar, negative_edge_is_reported_each_time_and_ignored) {
    edge_graph g;
    // Two negative edges lead to (2,0), from (0,0) and from (1,0), which accounts for the two
    // lines expected on stderr. The route left over (1,1) costs 1 + 1 + 1 = 3.
    g.add(coord(0, 0), coord(2, 0), -10);
    g.add(coord(0, 0), coord(1, 0), 1);
    g.add(coord(1, 0), coord(2, 0), -10);
    g.add(coord(1, 0), coord(1, 1), 1);
    g.add(coord(1, 1), coord(2, 0), 1);
    tess_test::captured_stream err(2);
    coord_path p = search(g, coord(0, 0), coord(2, 0));
    EXPECT_EQ(err.release(), "A* error: negative edge cost\nA* error: negative edge cost\n");
    EXPECT_EQ(as_vector(p),
              (std::vector<coord>{coord(0, 0), coord(1, 0), coord(1, 1), coord(2, 0)}));
}

TEST(astar, f_limit_gives_up_beyond_it) {
    // The goal is five unit steps away and the heuristic is zero, so its f is 5. A limit of 5
    // still admits it, giving five steps plus the start, 6 tiles; a limit of 4 does not.
    auto goal = coord_equals{coord(5, 0)};
    EXPECT_EQ(astar_search(all_eight_neighbours(), unit_step_cost_one(), zero_heuristic(), goal,
                           coord(0, 0), 5)
                  .size(),
              6u);
    EXPECT_TRUE(astar_search(all_eight_neighbours(), unit_step_cost_one(), zero_heuristic(), goal,
                             coord(0, 0), 4)
                    .empty());
}

TEST(astar, empty_function_object_raises_bad_function_call) {
    boost::function<neighbour_set(const coord&)> none;
    EXPECT_THROW(astar_search(none, unit_step_cost_one(), zero_heuristic(),
                              coord_equals{coord(1, 1)}, coord(0, 0)),
                 boost::bad_function_call);
}

// Random weighted grids with walls (negative edges), varied heuristics and goals: the tree
// state, the window state (starting small, so it must grow) and the reference all agree.
TEST(astar, window_and_tree_states_agree_with_a_plain_reference) {
    // The fixed seed repeats the same 60 grids on each run with one C library. Weights, target and
    // start are drawn in this order, so another draw in between changes all later rounds.
    std::srand(7);
    // One window serves all the rounds, so anything left over from an earlier search would show as
    // a mismatch in a later one.
    astar_window_state window(1);
    for (int round = 0; round < 60; ++round) {
        const int w = 12, h = 9;
        std::vector<int> weight(w * h);
        // About one tile in five is a wall (-1); the others weigh 1 to 3.
        for (int& v : weight)
            v = std::rand() % 5 == 0 ? -1 : std::rand() % 3 + 1;
        auto cell = [&](const coord& c) {
            return c.x >= 0 && c.y >= 0 && c.x < w && c.y < h ? weight[c.x + c.y * w] : -1;
        };
        auto neighbours = [&](const coord& c) { return all_eight_neighbours()(c); };
        // The cost depends on the tile entered: 10, 20 or 30, or -1 for a wall or a tile off the
        // grid.
        auto cost = [&](const coord&, const coord& b) {
            int v = cell(b);
            return v < 0 ? -1 : v * 10;
        };
        coord target(std::rand() % w, std::rand() % h);
        coord start(std::rand() % w, std::rand() % h);
        // Scale 0 gives no guidance. At scale 2 a diagonal step lowers the estimate by at most 2 *
        // 2 = 4, below the cheapest step of 10, so the estimate never exceeds the true cost to
        // target.
        int scale = round % 3;
        auto heuristic = [&](const coord& c) {
            return scale * (std::abs(c.x - target.x) + std::abs(c.y - target.y));
        };
        // In every fourth round a tile of weight 3 ends the search as well. The heuristic aims at
        // target alone and can overestimate there, so the three searches must agree on their
        // choices, not just on a cheapest path.
        auto goal = [&](const coord& c) { return c == target || (round % 4 == 0 && cell(c) == 3); };
        // Only fully walled-off searches would run forever; bound them with the grid.
        auto bounded_neighbours = [&](const coord& c) {
            neighbour_set s;
            // One ring of tiles outside the grid is let through. cell() gives -1 there, so the
            // border is met as negative edges too.
            for (const coord& n : neighbours(c))
                if (n.x >= -1 && n.y >= -1 && n.x <= w && n.y <= h)
                    s.push_back_ordered(n);
            return s;
        };
        tess_test::captured_stream err(2);
        std::vector<coord> expected =
            tess_test::reference_search(bounded_neighbours, cost, heuristic, goal, start);
        std::vector<coord> tree =
            as_vector(astar_search(bounded_neighbours, cost, heuristic, goal, start));
        std::vector<coord> flat = as_vector(
            astar_window_search(window, bounded_neighbours, cost, heuristic, goal, start));
        err.release();
        EXPECT_EQ(tree, expected) << "round " << round;
        EXPECT_EQ(flat, expected) << "round " << round;
    }
    // The window started at radius 1, so this shows that it really grew during the rounds.
    EXPECT_GE(window.radius(), 8);
}

} // namespace
