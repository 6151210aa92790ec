// A civilization's round update: anarchy, city food and production, money with the
// disbanding of units on debt, and research.
#include "engine/civilization.hpp"
#include "engine/saturating.hpp"
#include "world/city.hpp"
#include "world/unit.hpp"

#include <vector>

// Plays one civilization's round in a fixed order: cities, then money, then research. Each city
// stores its yields and may finish one item, after which incomes and upkeep are computed afresh,
// so new improvements and units count in the same round. Debt is then met by disbanding military
// units, and science pays for the research goal before the next one is chosen. Barbarians skip all
// of this, and a round of anarchy only counts down.
void civilization::increment_resources(const unit_configuration_map& uconfs,
                                       const advance_map& advances, int road_moves,
                                       int food_per_citizen) {
    if (barbarian)
        return;
    if (anarchy_turns > 0) {
        // With 2 turns left, this call lowers them to 1, the next announces the end and reaches 0,
        // and the one after plays a normal round.
        if (anarchy_turns == 1)
            add_message(anarchy_over_msg());
        --anarchy_turns;
        return;
    }

    std::vector<city*> own_cities;
    for (const auto& entry : cities)
        own_cities.push_back(entry.second);
    for (city* c : own_cities) {
        int food, shields, trade;
        city_yields(*c, food, shields, trade);
        // The change may be negative: 3 citizens eating 2 each on a yield of 4 take 2 from the
        // store.
        add_saturated(c->stored_food, food - (long long)food_per_citizen * c->city_size);
        add_saturated(c->stored_prod, shields);
        const int item = c->production.current_production_id;
        if (item >= 0 && c->production.current_production_unit) {
            auto it = uconfs.find(item);
            // The population cost must stay below the city's size, so at least one citizen
            // remains; until then the production keeps piling up.
            if (it != uconfs.end() && c->stored_prod >= it->second.production_cost &&
                it->second.population_cost < c->city_size) {
                for (int i = 0; i < it->second.population_cost; ++i)
                    c->decrement_city_size();
                unit* u = add_unit(item, c->xpos, c->ypos, &it->second, road_moves);
                if (improvement_table && c->has_barracks(*improvement_table))
                    u->veteran = true;
                // The surplus stays, 35 stored less a cost of 30 leaving 5, and the order stays
                // too, so the city goes on building the same unit.
                add_saturated(c->stored_prod, -(long long)it->second.production_cost);
                add_message(new_unit_msg(*c, *u));
            }
        } else if (item >= 0 && improvement_table) {
            auto it = improvement_table->find(unsigned(item));
            if (it != improvement_table->end() && c->stored_prod >= it->second.cost) {
                if (!c->built_improvements.count(unsigned(item))) {
                    c->built_improvements.insert(unsigned(item));
                    add_saturated(c->stored_prod, -(long long)it->second.cost);
                    if (it->second.palace)
                        remove_other_palaces(c);
                }
                add_message(new_city_improv_msg(*c, unsigned(item)));
                // Unlike a unit, an improvement ends its order; with -1 the city builds nothing
                // until a new choice is made.
                c->production.current_production_id = -1;
            }
        }
        // Runs after production, so an improvement finished this round already adds its culture.
        if (improvement_table)
            for (unsigned int id : c->built_improvements) {
                auto known = improvement_table->find(id);
                if (known != improvement_table->end())
                    add_saturated(c->culture, known->second.culture);
            }
    }

    update_incomes();
    update_military_expenses();
    add_saturated(gold, (long long)gold_income - military_expenses);

    // With gold at -3 and an upkeep of 2, two units go and gold ends at 1. The loop also ends when
    // no military unit is left, even if the debt remains.
    while (gold < 0) {
        unit* disbanded = nullptr;
        for (const auto& entry : units)
            if (entry.second && entry.second->is_military_unit()) {
                disbanded = entry.second;
                break;
            }
        if (!disbanded)
            break;
        add_saturated(gold, gov ? gov->unit_upkeep : 0);
        // The message needs the unit's id, so it is made before the unit is removed.
        add_message(unit_disbanded_msg(disbanded->unit_id));
        remove_unit(disbanded);
    }

    add_saturated(science, science_income);
    auto goal = advances.find(research_goal);
    if (goal != advances.end()) {
        // The goal is kept while science is too low, so savings carry over to later rounds.
        if (science < goal->second.cost)
            return;
        add_saturated(science, -(long long)goal->second.cost);
        add_message(new_advance_msg(research_goal));
        // Must come before the next goal is chosen, so that this advance is ruled out and those
        // depending on it open up.
        researched_advances.insert(research_goal);
        check_sea_advance(uconfs, research_goal);
    } else if (researched_advances.empty()) {
        add_message(new_advance_msg(0));
        check_sea_advance(uconfs, 0);
    }
    choose_research_goal(advances);
}
