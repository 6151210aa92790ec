// A civilization's cities: taking, founding (with the name cycle), dropping, palaces.
#include "engine/civilization.hpp"

#include "engine/identifiers.hpp"
#include "world/city.hpp"
#include "world/map.hpp"

// The radius 2 reveal serves to record the surroundings and is followed by a matching shade. What
// remains is the radius 1 reveal, which remove_city later gives back with its own radius 1 shade.
void civilization::add_city(city* c) {
    fog.reveal(c->xpos, c->ypos, 2);
    update_known_land_owners(c->xpos, c->ypos, 2);
    fog.shade(c->xpos, c->ypos, 2);
    fog.reveal(c->xpos, c->ypos, 1);
    c->set_civ_id(int(civ_id));
    c->set_city_id(take_free_id(next_city_id, cities)); // a loaded game may hold a stale counter
    cities[static_cast<unsigned int>(c->city_id)] = c;
}

city* civilization::found_city(int x, int y) {
    std::string name;
    if (city_names.empty()) {
        name = "City " + std::to_string(next_city_id);
    } else {
        // A counter outside the list starts over at the first name, which keeps the index below
        // valid.
        if (next_city_name < 0 || std::size_t(next_city_name) >= city_names.size())
            next_city_name = 0;
        name = city_names[std::size_t(next_city_name)];
        next_city_name++;
    }
    // The id given here is provisional: add_city sets the final one through take_free_id.
    city* c = new city(name, x, y, int(civ_id), next_city_id);
    // When the last name has been used, all names get a prefix and the cycle restarts. The names A
    // and B thus yield A, B, New A, New B, New New A.
    if (!city_names.empty() && std::size_t(next_city_name) >= city_names.size()) {
        for (std::string& n : city_names)
            n = "New " + n;
        next_city_name = 0;
    }
    if (game_map)
        game_map->add_city(c, x, y);
    add_city(c);
    assign_workers(*c);
    return c;
}

// A city counts as ours only if the entry under its id is this very object; otherwise nothing
// changes. Without destroy the object lives on and stays on the map, and the caller must take care
// of it.
void civilization::remove_city(city* c, bool destroy) {
    if (!c)
        return;
    auto it = cities.find(static_cast<unsigned int>(c->city_id));
    if (it == cities.end() || it->second != c)
        return;
    fog.shade(c->xpos, c->ypos, 1);
    cities.erase(it);
    if (destroy) {
        if (game_map)
            game_map->remove_city(c);
        delete c;
    }
}

void civilization::remove_other_palaces(const city* c) {
    if (!improvement_table)
        return;
    for (auto& entry : cities) {
        city* other = entry.second;
        if (other == c)
            continue;
        for (unsigned int id : other->built_improvements) {
            auto it = improvement_table->find(id);
            if (it != improvement_table->end() && it->second.palace) {
                other->built_improvements.erase(id);
                // Leave right after the erase, because the loop is still walking the container
                // that was just changed.
                return;
            }
        }
    }
}
