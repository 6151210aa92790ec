// A short scripted game between two civilizations on the engine test world: they found
// cities, build, research, meet, go to war and fight. The scripted players decide from the
// game state alone, so a seeded game always plays the same way, also after being saved and
// loaded; a digest of the whole state compares two games.
#pragma once

#include "engine/pathfinding.hpp"
#include "engine_world.hpp"

#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace game_play {

using namespace engine_world;

// The round from which civilization 0 goes to war once it has met civilization 1.
constexpr int war_round = 8;

// The starting world: a strip of grassland with hills, each civilization's settlers and
// warriors at either end. Class bonuses are left out: a saved game does not keep the unit
// classes, and the game must play on the same after loading.
inline void set_up(world& w, unsigned seed) {
    std::srand(seed);
    for (auto& entry : w.game->unit_confs)
        entry.second.unit_class = 0;
    w.m.set_x_wrap(false); // the two ends of the strip are far apart
    w.land(2, 8, 27, 20);
    w.land(12, 10, 14, 12, hills);
    w.m.set_river(15, 14, true);
    w.place(0, settlers, 6, 14);
    w.place(0, warriors, 6, 15);
    w.place(1, settlers, 23, 14);
    w.place(1, warriors, 23, 13);
    w.civ(1).set_rates(6, 4);
}

// Where a military unit of civilization id heads: the nearest enemy city or unit when at
// war, otherwise the middle of the strip.
inline coord target_for(const game_container& g, int id, const unit& u) {
    const map& m = *g.game_map;
    const int other = 1 - id;
    if (g.at_war(id, other)) {
        coord best(-1, -1);
        int best_d = 1 << 30;
        const civilization& enemy = *g.civs[std::size_t(other)];
        auto consider = [&](int x, int y) {
            const int d = m.manhattan_distance(u.xpos, u.ypos, x, y);
            if (d < best_d) {
                best_d = d;
                best = coord(x, y);
            }
        };
        for (const auto& c : enemy.cities)
            consider(c.second->xpos, c.second->ypos);
        for (const auto& e : enemy.units)
            if (!e.second->is_carried())
                consider(e.second->xpos, e.second->ypos);
        if (best.x >= 0)
            return best;
    }
    return coord(id == 0 ? 14 : 15, u.ypos);
}

inline void play_turn(game_container& g, int id) {
    civilization& civ = *g.civs[std::size_t(id)];
    const map& m = *g.game_map;
    if (id == 0 && g.round_number >= war_round && civ.get_relationship(1) == relationship_peace)
        g.declare_war(0, 1);
    for (auto& entry : civ.cities) {
        city& c = *entry.second;
        if (id == 1 && entry.first == 1 && g.round_number == 1)
            c.production.set_improvement_production(walls);
        else if (id == 0 && g.round_number == war_round)
            c.production.set_unit_production(catapult);
        else if (!c.production.has_production())
            c.set_default_production(g.unit_confs);
    }
    std::vector<int> ids;
    for (const auto& entry : civ.units)
        ids.push_back(int(entry.first));
    bool guard_left = false;
    for (int uid : ids) {
        auto it = civ.units.find(unsigned(uid));
        if (it == civ.units.end())
            continue; // lost in an earlier fight this turn
        unit* u = it->second;
        if (u->is_settler()) {
            if (!g.process_action(id, action(unit_action_found_city, u)))
                g.process_action(id, action(u, id == 0 ? 1 : -1, 0));
            continue;
        }
        if (!u->is_military_unit())
            continue;
        // The first military unit standing in a city stays there on guard.
        if (!guard_left && m.city_on_spot(u->xpos, u->ypos)) {
            guard_left = true;
            if (!u->is_fortified_or_fortifying())
                g.process_action(id, action(unit_action_fortify, u));
            continue;
        }
        for (int step = 0;
             step < 3 && civ.units.count(unsigned(uid)) && (u->moves > 0 || u->fract_moves > 0);
             ++step) {
            const coord target = target_for(g, id, *u);
            if (target == coord(u->xpos, u->ypos))
                break;
            // Along a path over seen land, or straight on into the unknown.
            const coord_path path = find_unit_path(civ, u, false, coord(u->xpos, u->ypos), target,
                                                   g.at_war(id, 1 - id), false);
            int dx, dy;
            if (path.size() >= 2) {
                const coord next = *std::next(path.begin());
                dx = m.xdiff(next.x, u->xpos);
                dy = m.ydiff(next.y, u->ypos);
            } else {
                const int ex = m.xdiff(target.x, u->xpos), ey = m.ydiff(target.y, u->ypos);
                dx = ex > 0 ? 1 : (ex < 0 ? -1 : 0);
                dy = ey > 0 ? 1 : (ey < 0 ? -1 : 0);
            }
            if (!g.process_action(id, action(u, dx, dy)))
                break;
        }
    }
}

inline void play_rounds(game_container& g, int rounds) {
    const int last = g.round_number + rounds;
    while (g.round_number < last && !g.game_over()) {
        const int id = g.current_civ_id();
        play_turn(g, id);
        g.process_action(id, action(action_end_of_turn));
    }
}

// Everything that the rules change, in one text.
inline std::string digest(const game_container& g) {
    std::ostringstream out;
    out << "round " << g.round_number << " current " << g.current_civ_id() << " winner "
        << g.winning_civ << " type " << g.victory_type << "\n";
    for (const civilization* c : g.civs) {
        out << "civ " << c->civ_id << " gold " << c->gold << " science " << c->science << " goal "
            << c->research_goal << " points " << c->points << " rates " << c->tax_rate << "/"
            << c->science_rate << " anarchy " << c->anarchy_turns << " messages "
            << c->messages.size() << " relations";
        for (relationship r : c->relationships)
            out << " " << int(r);
        out << " advances";
        for (unsigned a : c->researched_advances)
            out << " " << a;
        out << "\n";
        for (const auto& e : c->units) {
            const unit& u = *e.second;
            out << " unit " << u.unit_id << " type " << u.uconf_id << " at " << u.xpos << ","
                << u.ypos << " str " << u.strength << " moves " << u.moves << "/" << u.fract_moves
                << " vet " << u.veteran << " fort " << u.fortified << u.fortifying << " carried "
                << (u.carrying_unit ? u.carrying_unit->unit_id : 0) << "\n";
        }
        for (const auto& e : c->cities) {
            const city& k = *e.second;
            out << " city " << k.city_id << " " << k.cityname << " at " << k.xpos << "," << k.ypos
                << " size " << k.city_size << " food " << k.stored_food << " prod " << k.stored_prod
                << " making " << k.production.current_production_unit << ":"
                << k.production.current_production_id << " culture " << k.culture << "/"
                << k.culture_level << " idle " << k.idle_citizens << " works";
            for (const coord& o : k.worked_tiles)
                out << " " << o.x << "," << o.y;
            out << " has";
            for (unsigned i : k.built_improvements)
                out << " " << i;
            out << "\n";
        }
        for (int y = 0; y < c->fog.cells.size_y; ++y)
            for (int x = 0; x < c->fog.cells.size_x; ++x)
                out << char('a' + c->fog.get_value(x, y));
        out << "\n";
    }
    const map& m = *g.game_map;
    for (int y = 0; y < m.size_y(); ++y) {
        for (int x = 0; x < m.size_x(); ++x)
            out << char('A' + m.get_land_owner(x, y) + 1) << m.get_improvements(x, y);
        out << "\n";
    }
    out << "next rand " << std::rand() << "\n"; // both games must have drawn alike
    return out.str();
}

} // namespace game_play
