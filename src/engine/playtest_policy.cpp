// The policy's turn and its units: settlers to their sites, the explorer to unseen land,
// every other military unit on guard where it stands.
#include "engine/playtest_policy.hpp"

#include "engine/action.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "engine/pathfinding.hpp"
#include "engine/playtest_sites.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <tuple>

namespace {

bool alive(const civilization& civ, unsigned int id, const unit* u) {
    auto it = civ.units.find(id);
    return it != civ.units.end() && it->second == u;
}

bool can_step(const unit* u) {
    return u->moves > 0 || u->fract_moves > 0;
}

// A seen tile next to one its civilization has never seen.
struct frontier_tile {
    const civilization* civ;
    bool operator()(const coord& c) const {
        const map& m = *civ->game_map;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const int x = m.wrap_x(c.x + dx), y = m.wrap_y(c.y + dy);
                if (m.get_terrain(x, y) != -1 && civ->fog_at(x, y) == 0)
                    return true;
            }
        return false;
    }
};

} // namespace

bool playtest_policy::act(game_container& g, const action& a) {
    if (actions_ >= playtest_actions_per_turn)
        return false;
    ++actions_;
    if (!action_seconds)
        return g.process_action(civ, a);
    const auto start = std::chrono::steady_clock::now();
    const bool done = g.process_action(civ, a);
    *action_seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return done;
}

void playtest_policy::play_turn(game_container& g) {
    actions_ = 0;
    civilization* c = g.civ_at(civ);
    if (!c || g.current_civ_id() != civ || g.game_over())
        return;
    civilization& me = *c;
    choose_research(me, g);
    // The units at the turn's start: those it makes wait for the next turn.
    turn_units_.assign(me.units.begin(), me.units.end());
    for (const auto& entry : turn_units_) {
        if (actions_ >= playtest_actions_per_turn || !alive(me, entry.first, entry.second))
            continue;
        unit* u = entry.second;
        if (u->is_settler())
            move_settler(g, me, u);
        else if (entry.first == explorer && !explorer_done)
            explore(g, me, u);
        else if (u->is_military_unit() && !u->is_fortified_or_fortifying())
            act(g, action(unit_action_fortify, u));
    }
    // Plans of settlers that are gone (founded a city or were lost).
    for (auto it = settlers.begin(); it != settlers.end();)
        it = me.units.count(it->first) ? std::next(it) : settlers.erase(it);
    choose_production(g, me);
}

bool playtest_policy::step_along(game_container& g, civilization& me, unit* u, const coord& next) {
    const map& m = *me.game_map;
    const coord d = step_between(m, coord(u->xpos, u->ypos), next);
    return act(g, action(u, d.x, d.y));
}

bool playtest_policy::choose_site(game_container& g, const civilization& me, const unit* u,
                                  playtest_settler_plan& plan) {
    const map& m = *me.game_map;
    struct site {
        int score;
        int steps;
        coord tile;
        int reached; // its index among the reached tiles
    };
    thread_local std::vector<site> sites;
    sites.clear();
    const coord start(m.wrap_x(u->xpos), m.wrap_y(u->ypos));
    thread_local site_scores scores;
    scores.begin(m, me, start);
    thread_local free_sites_near free;
    free.begin(m, g.civs, start, playtest_site_reach);
    thread_local std::vector<reached_tile> reached;
    reachable_tiles(me, u, playtest_site_reach, reached);
    for (std::size_t i = 0; i < reached.size(); ++i) {
        const reached_tile& r = reached[i];
        if (!free.free(me, r.tile))
            continue;
        bool taken = false; // next to a site another settler is heading for
        for (const auto& other : settlers)
            if (&other.second != &plan && other.second.has_target &&
                m.xdist(other.second.target.x, r.tile.x) <= 1 &&
                m.ydist(other.second.target.y, r.tile.y) <= 1) {
                taken = true;
                break;
            }
        if (!taken)
            sites.push_back(site{scores.score(r.tile), r.steps, r.tile, int(i)});
    }
    plan.has_target = false;
    plan.stuck_rounds = 0;
    if (sites.empty())
        return false;
    std::sort(sites.begin(), sites.end(), [](const site& a, const site& b) {
        return std::make_tuple(-a.score, a.steps, a.tile.y, a.tile.x) <
               std::make_tuple(-b.score, b.steps, b.tile.y, b.tile.x);
    });
    // The sites within a tenth of the best, one drawn by the game's random source.
    std::size_t near_best = 0;
    while (near_best < sites.size() &&
           (long long)sites[near_best].score * 10 >= (long long)sites[0].score * 9)
        ++near_best;
    const std::size_t pick = std::size_t(g.draw_random()) % near_best;
    plan.has_target = true;
    plan.target = sites[pick].tile;
    plan.path = way_to(reached, sites[pick].reached);
    return true;
}

void playtest_policy::move_settler(game_container& g, civilization& me, unit* u) {
    const map& m = *me.game_map;
    const unsigned int id = unsigned(u->unit_id);
    playtest_settler_plan& plan = settlers[id];
    const coord here(m.wrap_x(u->xpos), m.wrap_y(u->ypos));
    if (plan.on_start) {
        plan.on_start = false;
        if (free_site(m, me, here)) {
            act(g, action(unit_action_found_city, u));
            return;
        }
    }
    if (plan.has_target && !free_site(m, me, plan.target))
        plan.has_target = false;
    if (!plan.has_target) {
        if (g.get_round_number() < plan.next_search)
            return;
        plan.path.clear();
        if (!choose_site(g, me, u, plan)) {
            plan.next_search = g.get_round_number() + playtest_search_again;
            if (!plan.counted) {
                plan.counted = true;
                ++settlers_without_site;
            }
            return;
        }
    }
    bool stepped = false;
    for (int guard = 0; guard < 16 && alive(me, id, u); ++guard) {
        const coord at(m.wrap_x(u->xpos), m.wrap_y(u->ypos));
        if (at == plan.target) {
            act(g, action(unit_action_found_city, u));
            return;
        }
        if (!can_step(u))
            break;
        // The way the site search found is followed until a step fails; then the game's
        // path from here is.
        if (plan.path.empty() || plan.path.back() != plan.target) {
            const int distance =
                std::max(m.xdist(at.x, plan.target.x), m.ydist(at.y, plan.target.y));
            plan.path = path_to_site(me, u, at, plan.target, 10 * (distance + playtest_way_detour));
            if (!plan.path.empty())
                plan.path.pop_front(); // the tile it stands on
        }
        if (plan.path.empty() || !step_along(g, me, u, plan.path.front())) {
            plan.path.clear();
            break;
        }
        plan.path.pop_front();
        stepped = true;
    }
    if (!alive(me, id, u) || stepped)
        return;
    // No way on: after a few rounds the settler looks for another site.
    if (++plan.stuck_rounds >= playtest_stuck_rounds) {
        plan.has_target = false;
        if (!plan.counted) {
            plan.counted = true;
            ++settlers_without_site;
        }
    }
}

void playtest_policy::explore(game_container& g, civilization& me, unit* u) {
    const map& m = *me.game_map;
    const unsigned int id = unsigned(u->unit_id);
    const frontier_tile frontier{&me};
    for (int guard = 0; guard < 16 && alive(me, id, u) && can_step(u); ++guard) {
        const coord at(m.wrap_x(u->xpos), m.wrap_y(u->ypos));
        // The way to the chosen tile is followed to its end, then it looks again.
        if (explorer_way.empty()) {
            explorer_way = nearest_within(me, u, tile_test(frontier), at, playtest_explore_reach);
            if (explorer_way.empty()) {
                explorer_done = true; // nothing unseen within reach: it stands guard
                act(g, action(unit_action_fortify, u));
                return;
            }
            explorer_way.pop_front(); // the tile it stands on
        }
        if (explorer_way.empty() || !step_along(g, me, u, explorer_way.front())) {
            explorer_way.clear();
            return;
        }
        explorer_way.pop_front();
    }
}
