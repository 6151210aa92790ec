// The policy's cities and research: settlers while the land allows more cities, one
// defender each, then the cheapest improvement; the cheapest advance.
#include "engine/playtest_policy.hpp"

#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <algorithm>

namespace {

bool has_defender(const map& m, const city& c, unsigned int explorer) {
    for (const unit* u : m.units_on_spot(c.xpos, c.ypos))
        if (u->civ_id == c.civ_id && u->is_military_unit() && unsigned(u->unit_id) != explorer)
            return true;
    return false;
}

// The cheapest improvement the city may build (lowest id among equals), 0 for none.
unsigned int cheapest_improvement(const civilization& civ, const game_container& g, const city& c) {
    unsigned int best = 0;
    int best_cost = 0;
    for (const auto& entry : g.city_improvements)
        if (civ.can_build_improvement(entry.second, c) &&
            (best == 0 || entry.second.cost < best_cost)) {
            best = entry.first;
            best_cost = entry.second.cost;
        }
    return best;
}

} // namespace

void playtest_policy::choose_research(civilization& me, const game_container& g) {
    unsigned int best = 0;
    int best_cost = 0;
    for (const auto& entry : g.advances)
        if (me.can_research(entry.second) && (best == 0 || entry.second.cost < best_cost)) {
            best = entry.first;
            best_cost = entry.second.cost;
        }
    if (best != 0)
        me.research_goal = best;
}

void playtest_policy::list_land_near(const civilization& me, const city& c) {
    const map& m = *me.game_map;
    const int r = playtest_site_reach;
    for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy) {
            const int x = m.wrap_x(c.xpos + dx), y = m.wrap_y(c.ypos + dy);
            const int t = m.get_terrain(x, y);
            if (t == -1 || m.resconf.is_water(t))
                continue;
            unsigned int& mark = land_marks_[std::size_t(x) + std::size_t(y) * m.size_x()];
            if (mark == land_mark_)
                continue;
            mark = land_mark_;
            land_near_cities_.push_back(coord(x, y));
        }
}

long long playtest_policy::free_land(const civilization& me) {
    // The land near the cities changes only with the cities (terrain stays as it is during
    // a game): new cities (higher ids) add theirs, a lost city has the list made anew.
    // Owners and what the civilization has seen are read afresh each time.
    const map& m = *me.game_map;
    const std::size_t cells = std::size_t(m.size_x()) * std::size_t(m.size_y());
    std::size_t kept = 0;
    auto it = me.cities.begin();
    while (kept < listed_cities_.size() && it != me.cities.end() &&
           it->first == listed_cities_[kept]) {
        ++kept;
        ++it;
    }
    if (kept < listed_cities_.size() || land_marks_.size() != cells) {
        if (land_marks_.size() != cells) {
            land_marks_.assign(cells, 0);
            land_mark_ = 0;
        }
        ++land_mark_;
        land_near_cities_.clear();
        listed_cities_.clear();
        it = me.cities.begin();
    }
    for (; it != me.cities.end(); ++it) {
        list_land_near(me, *it->second);
        listed_cities_.push_back(it->first);
    }
    long long free_land = 0;
    for (const coord& c : land_near_cities_)
        if (m.get_land_owner(c.x, c.y) == -1 && me.fog.get_value(c.x, c.y) != 0)
            ++free_land;
    return free_land;
}

void playtest_policy::choose_production(game_container& g, civilization& me) {
    const map& m = *me.game_map;
    int planned = int(me.cities.size());
    for (const auto& entry : me.units)
        if (entry.second->is_settler())
            ++planned;
    const unit_configuration* settler = g.get_unit_configuration(settler_type);
    long long land = -1; // counted when a city first asks
    const unit_configuration* defender = g.get_unit_configuration(military_type);
    for (const auto& entry : me.cities) {
        city& c = *entry.second;
        if (settler && c.city_size >= 2 && me.can_build_unit(*settler, c) &&
            planned < playtest_max_cities) {
            if (land < 0)
                land = free_land(me);
            if (planned < (long long)me.cities.size() + land / playtest_land_per_city) {
                c.production.set_unit_production(settler_type);
                ++planned;
                continue;
            }
        }
        if (defender && !has_defender(m, c, explorer) && me.can_build_unit(*defender, c)) {
            c.production.set_unit_production(military_type);
        } else if (const unsigned int id = cheapest_improvement(me, g, c)) {
            c.production.set_improvement_production(int(id));
        } else {
            c.production = city_production();
        }
    }
}
