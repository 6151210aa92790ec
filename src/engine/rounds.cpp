// Turn order and the work of a completed round: actions of the current civilization, the
// passing of the turn, city growth and culture, land ownership and score.
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "engine/saturating.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

namespace {

// Carries out one order at a time for the civilization whose turn it is, and passes the turn on.
// An end-of-turn order goes through process_action to next_civ, which only advances current_civ
// until the last civilization has played. Then the whole round is worked out in one pass: victory,
// resources, cities, points, refresh. The shared current_civ decides whose orders are accepted,
// and land ownership is rebuilt after a city starves or gains a culture level.
bool owns(const civilization& civ, const unit* u) {
    if (!u)
        return false;
    auto it = civ.units.find(static_cast<unsigned int>(u->unit_id));
    // The id alone is not enough: the entry must be this very object, so another unit carrying the
    // same id is refused.
    return it != civ.units.end() && it->second == u;
}

// 10 to the power of a culture level, held below overflow.
long long culture_needed(int level) {
    // Level 0 needs 1, level 1 needs 10, level 2 needs 100; from level 13 on the answer stays at
    // 10^13, beyond the int range.
    long long v = 1;
    for (int i = 0; i < level && v <= (1LL << 40); ++i)
        v *= 10;
    return v;
}

} // namespace

bool game_container::process_action(int civ_id, const action& a) {
    if (civ_id < 0 || current_civ >= civs.size() || !civs[current_civ] ||
        unsigned(civ_id) != civs[current_civ]->civ_id)
        return false;
    // Once the game is over an end of turn is accepted but changes nothing, and other orders are
    // refused.
    if (game_over())
        return a.type == action_end_of_turn;
    civilization& civ = *civs[current_civ];
    switch (a.type) {
    case action_end_of_turn:
        next_civ();
        return true;
    case action_unit_action:
        break;
    default:
        return true;
    }
    unit* u = a.acting_unit;
    // Only the current civilization's own units take orders from it.
    if (!owns(civ, u) || !game_map)
        return false;
    map& m = *game_map;
    switch (a.unit_action_type) {
    case unit_action_move:
        return try_move_unit(u, a.change_x, a.change_y);
    case unit_action_found_city: {
        if (!u->is_settler() || !m.can_found_city_on(u->xpos, u->ypos))
            return false;
        city* c = civ.found_city(u->xpos, u->ypos);
        // The count includes the city just founded, so a civilization left without cities gets a
        // palace again with its next one.
        if (civ.cities.size() == 1)
            for (const auto& entry : city_improvements)
                if (entry.second.palace) {
                    c->built_improvements.insert(entry.first);
                    break;
                }
        c->set_default_production(unit_confs);
        civ.remove_unit(u);
        return true;
    }
    case unit_action_skip:
        u->skip();
        return true;
    case unit_action_fortify:
        // A carried unit leaves its carrier first if it can stand on this tile; otherwise it
        // fortifies aboard.
        if (u->is_carried() && m.can_move_to(u, u->xpos, u->ypos))
            civ.unload_unit(u);
        u->fortify();
        return true;
    case unit_action_improvement: {
        // For this order change_x carries the improvement kind, not a distance.
        const int kind = a.change_x;
        if (kind == 0 || !u->is_worker() ||
            !m.can_improve_terrain(u->xpos, u->ypos, u->civ_id, kind))
            return false;
        u->start_improving(kind, m.get_needed_turns(kind));
        return true;
    }
    case unit_action_load:
        if (!can_load_at(u, u->xpos, u->ypos))
            return false;
        load_at(u, u->xpos, u->ypos);
        return true;
    case unit_action_unload:
        return wake_cargo(u);
    default:
        return true;
    }
}

bool game_container::next_civ() {
    if (civs.empty())
        return false;
    ++current_civ;
    if (current_civ != civs.size())
        return false;
    // Raised before check_for_victory, which compares it with the round limit. The points of this
    // pass are added after that check, so they cannot decide it.
    if (round_number < INT_MAX)
        ++round_number;
    if (console)
        std::fprintf(console, "Round: %d\n", round_number);
    check_for_victory();
    current_civ = 0;
    increment_all_resources();
    update_cities();
    update_points();
    refresh_all_civs();
    return true;
}

void game_container::increment_all_resources() {
    for (civilization* c : civs)
        if (c)
            c->increment_resources(unit_confs, advances, road_moves, food_per_citizen);
}

void game_container::update_cities() {
    bool changed = false;
    for (civilization* civ : civs) {
        if (!civ)
            continue;
        // The loop below may remove cities, so it walks a copy of the pointers rather than the
        // container itself.
        std::vector<city*> cities;
        for (const auto& entry : civ->cities)
            cities.push_back(entry.second);
        for (city* c : cities) {
            if (c->stored_food < 0) {
                if (c->city_size < 2) {
                    civ->remove_city(c, true);
                    changed = true;
                    continue;
                }
                c->decrement_city_size();
            }
            if (c->stored_food >= c->city_size * 10 && c->city_size < max_city_size) {
                c->increment_city_size();
                c->add_worker(civ->next_good_tile(*c));
                // The size has already gone up here: a city of size 3 grows at 30 food, and with a
                // granary starts size 4 with 20. Food above the threshold is not carried over.
                c->stored_food = c->has_granary(city_improvements) ? c->city_size * 10 / 2 : 0;
            }
            if (c->culture >= culture_needed(c->culture_level)) {
                ++c->culture_level;
                changed = true;
            }
        }
        civ->resolve_city_conflicts(console);
    }
    if (changed)
        update_land_ownership();
}

void game_container::update_land_ownership() {
    if (!game_map)
        return;
    game_map->clear_land_owners();
    for (civilization* civ : civs)
        if (civ)
            for (const auto& entry : civ->cities)
                game_map->grab_land(entry.second);
}

void game_container::update_points() {
    for (civilization* civ : civs) {
        if (!civ)
            continue;
        // A city of size 4 at culture level 2 adds 6 points each round; the sum is wide and is cut
        // to int only at the end.
        long long points = 0;
        for (const auto& entry : civ->cities)
            points += entry.second->city_size + entry.second->culture_level;
        civ->add_points(saturated(points));
    }
}
