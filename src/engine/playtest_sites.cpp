// Reachable tiles through the bounded A* search, city sites and their scores.
#include "engine/playtest_sites.hpp"

#include "engine/civilization.hpp"
#include "engine/pathfinding.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <algorithm>

namespace {

bool always(const coord&) {
    return true;
}

} // namespace

namespace {

// A goal test that passes nowhere and notes every tile the search closes, with its steps.
template <class State> struct note_reached {
    const State* state;
    std::vector<reached_tile>* out;
    bool operator()(const coord& c) const {
        int g = 0;
        if (!state->g_value(c, &g))
            g = 0; // the start
        out->push_back(reached_tile{c, g});
        return false;
    }
};

} // namespace

std::vector<reached_tile> reachable_tiles(const civilization& civ, const unit* u, int reach) {
    std::vector<reached_tile> out;
    const map* m = civ.game_map;
    if (!m || !u)
        return out;
    const coord start(m->wrap_x(u->xpos), m->wrap_y(u->ypos));
    const unit_neighbours neighbours{
        &civ, u, false, coord(-1, -1), false, false, tile_test(always)};
    // Flat arrays around the start; a search that wraps over a seam leaves the window
    // and is done again on ordered containers.
    thread_local astar_window_state window(playtest_window_radius);
    astar_search_in(window, neighbours, unit_step_cost_one(), zero_heuristic(),
                    note_reached<astar_window_state>{&window, &out}, start, reach);
    if (window.overflowed()) {
        out.clear();
        astar_tree_state tree;
        astar_search_in(tree, neighbours, unit_step_cost_one(), zero_heuristic(),
                        note_reached<astar_tree_state>{&tree, &out}, start, reach);
    }
    std::sort(out.begin(), out.end(),
              [](const reached_tile& a, const reached_tile& b) { return a.tile < b.tile; });
    return out;
}

coord_path nearest_within(const civilization& civ, const unit* u, const tile_test& goal,
                          const coord& start, int reach) {
    const unit_neighbours neighbours{
        &civ, u, false, coord(-1, -1), false, false, tile_test(always)};
    thread_local astar_window_state window(playtest_window_radius);
    coord_path path = astar_search_in(window, neighbours, unit_step_cost_one(), zero_heuristic(),
                                      goal, start, reach);
    if (!window.overflowed())
        return path;
    return astar_search(neighbours, unit_step_cost_one(), zero_heuristic(), goal, start, reach);
}

bool free_site(const map& m, const civilization& civ, const coord& tile) {
    if (!m.can_found_city_on(tile.x, tile.y))
        return false;
    const int owner = m.get_land_owner(tile.x, tile.y);
    return owner == -1 || owner == int(civ.civ_id);
}

int site_score(const map& m, const civilization& civ, const coord& tile) {
    const int cap = civ.gov ? civ.gov->max_tile_yield : 0;
    int score = 0;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            if ((dx == -2 || dx == 2) && (dy == -2 || dy == 2))
                continue;
            const int x = tile.x + dx, y = tile.y + dy;
            if (m.get_terrain(x, y) == -1 || ((dx || dy) && m.get_land_owner(x, y) != -1))
                continue;
            int f = 0, p = 0, c = 0;
            m.get_resources_on_spot(x, y, &f, &p, &c, &civ.researched_advances, cap);
            score += f + p + c;
        }
    return score;
}

coord step_between(const map& m, const coord& from, const coord& to) {
    auto unit_step = [](int d) { return d > 0 ? 1 : (d < 0 ? -1 : 0); };
    return coord(unit_step(m.xdiff(to.x, from.x)), unit_step(m.ydiff(to.y, from.y)));
}
