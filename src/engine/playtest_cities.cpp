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

// Decides what the player's cities build and which advance it aims for. choose_production goes
// through the cities in order and shares one count of planned cities among them, so a settler
// ordered in one city lowers the chance of another in the next. The costlier choices are
// remembered in the policy and worked out anew when the advances or a city's buildings have
// changed.
bool has_defender(const map& m, const city& c, unsigned int explorer) {
    for (const unit* u : m.units_on_spot(c.xpos, c.ypos))
        if (u->civ_id == c.civ_id && u->is_military_unit() && unsigned(u->unit_id) != explorer)
            return true;
    return false;
}

} // namespace

// The cheapest improvement the city may build (lowest id among equals), 0 for none.
unsigned int playtest_policy::cheapest_improvement(const civilization& civ, const game_container& g,
                                                   const city& c) {
    improvement_choice& known = improvement_choices_[unsigned(c.city_id)];
    // The number of advances stands for the whole set, which holds as long as advances are gained
    // and not swapped. The buildings are compared in full.
    if (known.advances == civ.researched_advances.size() && known.built == c.built_improvements)
        return known.choice;
    // The first that may be built in order of cost, then id.
    if (improvement_order_.size() != g.city_improvements.size()) {
        improvement_order_.clear();
        // Stores pointers into g.city_improvements, so the list is valid only while those entries
        // stay in place.
        for (const auto& entry : g.city_improvements)
            improvement_order_.push_back(&entry);
        // Being stable, the sort leaves equal costs in the container's order: ids 1, 2 and 3
        // costing 60, 40 and 40 come out as 2, 3, 1.
        std::stable_sort(
            improvement_order_.begin(), improvement_order_.end(),
            [](const auto* a, const auto* b) { return a->second.cost < b->second.cost; });
    }
    unsigned int best = 0;
    for (const auto* entry : improvement_order_)
        if (civ.can_build_improvement(entry->second, c)) {
            best = entry->first;
            break;
        }
    known = improvement_choice{civ.researched_advances.size(), c.built_improvements, best};
    return best;
}

void playtest_policy::choose_research(civilization& me, const game_container& g) {
    // The game's round sets its own goal afterwards, so the choice is made every turn.
    if (research_known_ != me.researched_advances.size()) {
        unsigned int best = 0;
        int best_cost = 0;
        // The strict comparison keeps the first of equally cheap advances; best == 0 means none
        // has been found yet.
        for (const auto& entry : g.advances)
            if (me.can_research(entry.second) && (best == 0 || entry.second.cost < best_cost)) {
                best = entry.first;
                best_cost = entry.second.cost;
            }
        research_known_ = me.researched_advances.size();
        research_choice_ = best;
    }
    // When nothing can be researched, the present goal is left alone.
    if (research_choice_ != 0)
        me.research_goal = research_choice_;
}

void playtest_policy::choose_production(game_container& g, civilization& me) {
    const map& m = *me.game_map;
    // Counts existing settlers as future cities, so that those under way are not ordered twice.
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
            // The count is put off until a city qualifies and then shared by the cities after it.
            if (land < 0)
                land = free_land_.count(me, playtest_site_reach, g.get_round_number(),
                                        playtest_land_recount);
            // With 3 cities, 50 free tiles and, say, 20 tiles per city, the limit is 3 + 2 = 5: a
            // planned count of 4 still allows a settler, 5 does not.
            if (planned < (long long)me.cities.size() + land / playtest_land_per_city) {
                c.production.set_unit_production(settler_type);
                ++planned;
                continue;
            }
        }
        // has_defender passes over the explorer, so a city holding no other military unit still
        // gets a defender.
        if (defender && !has_defender(m, c, explorer) && me.can_build_unit(*defender, c)) {
            c.production.set_unit_production(military_type);
        } else if (const unsigned int id = cheapest_improvement(me, g, c)) {
            c.production.set_improvement_production(int(id));
        } else {
            // An empty production replaces any earlier order, so the city does not go on with
            // something no longer chosen.
            c.production = city_production();
        }
    }
}
