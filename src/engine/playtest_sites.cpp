// Reachable tiles through the bounded A* search, city sites and their scores.
#include "engine/playtest_sites.hpp"

#include "engine/civilization.hpp"
#include "engine/pathfinding.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

namespace {

bool always(const coord&) {
    return true;
}

struct never {
    bool operator()(const coord&) const { return false; }
};

} // namespace

std::vector<reached_tile> reachable_tiles(const civilization& civ, const unit* u, int reach) {
    std::vector<reached_tile> out;
    const map* m = civ.game_map;
    if (!m || !u)
        return out;
    const coord start(m->wrap_x(u->xpos), m->wrap_y(u->ypos));
    unit_neighbours neighbours{&civ, u, false, coord(-1, -1), false, false, tile_test(always)};
    astar_tree_state state;
    astar_search_in(state, neighbours, unit_step_cost_one(), zero_heuristic(), never(), start,
                    reach);
    out.reserve(state.closed_set.size());
    for (const coord& c : state.closed_set) {
        auto g = state.g_values.find(c);
        out.push_back(reached_tile{c, g == state.g_values.end() ? 0 : g->second});
    }
    return out;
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
