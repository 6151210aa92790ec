// Cities changing hands and civilizations coming to an end: capture, the improvements a
// captured city loses, and the removal of a civilization without cities or settlers.
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <cstdlib>
#include <vector>

void game_container::capture_city(int x, int y, int new_owner) {
    if (!game_map)
        return;
    city* c = game_map->city_on_spot(x, y);
    civilization* taker = civ_at(new_owner);
    if (!c || c->civ_id == new_owner || !taker)
        return;
    civilization* loser = civ_at(c->civ_id);
    if (!loser)
        return;
    if (c->city_size < 2) {
        loser->remove_city(c, true);
        update_land_ownership();
        return;
    }
    loser->remove_city(c, false);
    c->decrement_city_size();
    c->clear_stored();
    taker->add_city(c);
    lose_improvements(c);
    update_land_ownership();
    taker->assign_workers(*c);
    c->set_default_production(unit_confs);
}

void game_container::lose_improvements(city* c) {
    if (!c)
        return;
    for (auto it = c->built_improvements.begin(); it != c->built_improvements.end();) {
        auto known = city_improvements.find(*it);
        if (known == city_improvements.end()) {
            ++it;
            continue;
        }
        if (known->second.palace || draw_random() % 3 == 0)
            it = c->built_improvements.erase(it);
        else
            ++it;
    }
}

void game_container::check_civ_destroyed(int civ_index) {
    civilization* civ = civ_at(civ_index);
    if (!civ || !civ->cities.empty())
        return;
    for (const auto& entry : civ->units)
        if (entry.second && entry.second->is_settler())
            return;
    // Carriers take their cargo with them, so pick the next remaining unit each time.
    while (!civ->units.empty()) {
        const std::size_t before = civ->units.size();
        civ->remove_unit(civ->units.begin()->second);
        if (civ->units.size() == before)
            civ->units.erase(civ->units.begin()); // a damaged entry the civilization can't remove
    }
    if (game_map)
        game_map->remove_civ_land(civ_index);
}
