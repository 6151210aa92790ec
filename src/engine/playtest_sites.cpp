// Reachable tiles and the nearest tile that passes a test, breadth first (through the
// bounded A* search where the flat arrays cannot hold them), a settler's way by the game's
// path rule, city sites and their scores.
#include "engine/playtest_sites.hpp"

#include "engine/civilization.hpp"
#include "engine/pathfinding.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <algorithm>
#include <map>

namespace {

bool always(const coord&) {
    return true;
}

// A goal test that passes nowhere and notes every tile the search closes, with its steps.
struct note_reached {
    const astar_tree_state* state;
    std::vector<reached_tile>* out;
    bool operator()(const coord& c) const {
        int g = 0;
        if (!state->g_value(c, &g))
            g = 0; // the start
        out->push_back(reached_tile{c, g});
        return false;
    }
};

// The game's neighbour rule without a filter or an attack target, each tile's answer
// asked once a search: whether a tile may be stepped onto does not depend on the tile
// stepped from.
struct remembered_neighbours {
    const unit_neighbours* rule;
    playtest_tile_memo<bool>* memo;
    neighbour_set operator()(const coord& c) const {
        neighbour_set result;
        const map* m = rule->civ->game_map;
        for (const coord& d : eight_neighbours) {
            const coord n(m->wrap_x(c.x + d.x), m->wrap_y(c.y + d.y));
            if (memo->get(n, [&] { return rule->enterable(n); }))
                result.insert(n);
        }
        return result;
    }
};

unit_neighbours plain_neighbours(const civilization& civ, const unit* u) {
    return unit_neighbours{&civ, u, false, coord(-1, -1), false, false, tile_test(always)};
}

// The search's flat arrays and its tiles' answers, one set per thread.
struct search_space {
    astar_window_state window{playtest_window_radius};
    playtest_tile_memo<bool> enterable{playtest_window_radius + 1};
};

search_space& thread_space() {
    thread_local search_space space;
    return space;
}

// The search on the flat arrays around start; false when it left them.
template <class Cost, class Heuristic, class Goal>
bool search_near(const unit_neighbours& rule, const Cost& cost, const Heuristic& heuristic,
                 const Goal& goal, const coord& start, int f_limit, coord_path& path) {
    search_space& space = thread_space();
    space.enterable.begin(start);
    path = astar_search_in(space.window, remembered_neighbours{&rule, &space.enterable}, cost,
                           heuristic, goal, start, f_limit);
    return !space.window.overflowed();
}

} // namespace

void reachable_tiles(const civilization& civ, const unit* u, int reach,
                     std::vector<reached_tile>& out) {
    out.clear();
    const map* m = civ.game_map;
    if (!m || !u)
        return;
    const coord start(m->wrap_x(u->xpos), m->wrap_y(u->ypos));
    const unit_neighbours rule = plain_neighbours(civ, u);
    // A reach beyond the flat arrays, or a map too small for them, is searched on ordered
    // containers.
    if (steps_within(rule, start, reach, out) == playtest_steps_unfit) {
        astar_tree_state tree;
        astar_search_in(tree, rule, unit_step_cost_one(), zero_heuristic(),
                        note_reached{&tree, &out}, start, reach);
        // Closed in order of steps, so a tile's predecessor is already listed.
        std::map<coord, int> index;
        for (std::size_t i = 0; i < out.size(); ++i) {
            coord before;
            if (tree.predecessor(out[i].tile, &before))
                out[i].from = index[before];
            index[out[i].tile] = int(i);
        }
    }
}

coord_path way_to(const std::vector<reached_tile>& reached, int index) {
    coord_path way;
    for (int i = index; i >= 0 && reached[std::size_t(i)].from >= 0;
         i = reached[std::size_t(i)].from)
        way.push_front(reached[std::size_t(i)].tile);
    return way;
}

coord_path nearest_within(const civilization& civ, const unit* u, const tile_test& goal,
                          const coord& start, int reach) {
    const unit_neighbours rule = plain_neighbours(civ, u);
    thread_local std::vector<reached_tile> reached;
    reached.clear();
    const int found = steps_within(rule, start, reach, reached, &goal);
    if (found == playtest_steps_unfit)
        return astar_search(rule, unit_step_cost_one(), zero_heuristic(), goal, start, reach);
    coord_path path;
    if (found >= 0) {
        path = way_to(reached, found);
        path.push_front(reached[0].tile);
    }
    return path;
}

coord_path path_to_site(const civilization& civ, const unit* u, const coord& start,
                        const coord& target, int cost_limit) {
    const map* m = civ.game_map;
    if (!m || !u)
        return coord_path();
    const coord from(m->wrap_x(start.x), m->wrap_y(start.y));
    const coord to(m->wrap_x(target.x), m->wrap_y(target.y));
    // find_unit_path's search, bounded by the cost of the way.
    const unit_neighbours rule = plain_neighbours(civ, u);
    const unit_step_cost cost{m, u, false};
    coord_path path;
    if (search_near(rule, cost, manhattan_heuristic{to}, coord_equals{to}, from, cost_limit, path))
        return path;
    return astar_search(rule, cost, manhattan_heuristic{to}, coord_equals{to}, from, cost_limit);
}

bool free_site(const map& m, const civilization& civ, const coord& tile) {
    const int owner = m.get_land_owner(tile.x, tile.y);
    return (owner == -1 || owner == int(civ.civ_id)) && m.can_found_city_on(tile.x, tile.y);
}

namespace {

// Whether folded a and b lie within r of each other along a side of the given size.
bool near_along(int a, int b, int size, bool wrap, int r) {
    int d = a > b ? a - b : b - a;
    if (wrap && size - d < d)
        d = size - d;
    return d <= r;
}

} // namespace

void free_sites_near::begin(const map& m, const std::vector<civilization*>& civs,
                            const coord& centre, int radius) {
    map_ = &m;
    cities_.clear();
    for (const civilization* civ : civs)
        if (civ)
            for (const auto& entry : civ->cities) {
                const coord at(m.wrap_x(entry.second->xpos), m.wrap_y(entry.second->ypos));
                if (near_along(at.x, centre.x, m.size_x(), m.x_wrapping(), radius + 1) &&
                    near_along(at.y, centre.y, m.size_y(), m.y_wrapping(), radius + 1))
                    cities_.push_back(at);
            }
}

bool free_sites_near::free(const civilization& civ, const coord& tile) const {
    const map& m = *map_;
    const int owner = m.get_land_owner(tile.x, tile.y);
    if ((owner != -1 && owner != int(civ.civ_id)) ||
        !m.resconf.can_found_city(m.get_terrain(tile.x, tile.y)))
        return false;
    // A city on one of the 3 by 3 tiles around it (folded as the map folds them).
    for (const coord& c : cities_)
        if (near_along(c.x, tile.x, m.size_x(), m.x_wrapping(), 1) &&
            near_along(c.y, tile.y, m.size_y(), m.y_wrapping(), 1))
            return false;
    return true;
}

site_scores::site_scores() : yields_(playtest_window_radius + 2) {}

void site_scores::begin(const map& m, const civilization& civ, const coord& centre) {
    map_ = &m;
    civ_ = &civ;
    yields_.begin(centre);
}

int site_scores::yield(int x, int y) const {
    int f = 0, p = 0, c = 0;
    const int cap = civ_->gov ? civ_->gov->max_tile_yield : 0;
    map_->get_resources_on_spot(x, y, &f, &p, &c, &civ_->researched_advances, cap);
    return f + p + c;
}

site_scores::site_tile site_scores::measure(int x, int y) const {
    const map& m = *map_;
    site_tile t;
    if (m.get_terrain(x, y) == -1)
        return t; // off the map: counts nowhere
    t.on_map = true;
    t.owned = m.get_land_owner(x, y) != -1;
    if (!t.owned) // an owned tile counts only as the city tile, asked for there
        t.yield = yield(x, y);
    return t;
}

namespace {

// The city tile, then the twenty tiles around it a city works.
constexpr coord site_offsets[21] = {{0, 0},  {-2, -1}, {-2, 0}, {-2, 1}, {-1, -2}, {-1, -1},
                                    {-1, 0}, {-1, 1},  {-1, 2}, {0, -2}, {0, -1},  {0, 1},
                                    {0, 2},  {1, -2},  {1, -1}, {1, 0},  {1, 1},   {1, 2},
                                    {2, -1}, {2, 0},   {2, 1}};

} // namespace

int site_scores::score(const coord& tile) {
    int score = 0;
    for (const coord& d : site_offsets) {
        const int x = tile.x + d.x, y = tile.y + d.y;
        const site_tile t = yields_.get(coord(x, y), [&] { return measure(x, y); });
        // The city tile counts whoever owns it; the others when nobody does.
        if (t.on_map && !t.owned)
            score += t.yield;
        else if (t.on_map && &d == site_offsets)
            score += yield(x, y);
    }
    return score;
}

coord step_between(const map& m, const coord& from, const coord& to) {
    auto unit_step = [](int d) { return d > 0 ? 1 : (d < 0 ? -1 : 0); };
    return coord(unit_step(m.xdiff(to.x, from.x)), unit_step(m.ydiff(to.y, from.y)));
}
