// A small game built in code for the engine rule tests: a terrain table, unit types with
// every kind of bonus, improvements, advances and governments, a map of ocean with a land
// rectangle, and civilizations owned by the fixture.
#pragma once

#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "test_ruleset.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine_world {

// Builds the rule tables and the playing field that the engine tests share. Free functions return
// the tables by value, and the enums name the ids under which their entries are stored. The world
// constructor sets up the map, then the game around it, then the civilizations, which receive
// pointers to the map and to the game's own tables. Tests may therefore edit a table through the
// game and see the effect at once. The helpers of world then shape land, place units and found
// cities.
enum terrain_index { ocean = 0, sea = 1, grass = 2, hills = 3, mountains = 4, plains = 5 };
// Starts at 1 because 0 on a tile means that it has no resource.
enum resource_index { horses = 1, iron = 2 };
enum unit_index {
    settlers = 0,
    workers = 1,
    warriors = 2,
    archers = 3,  // +25% against foot (class 1)
    catapult = 4, // +50% against a unit in a city
    pikemen = 5,  // +100% against mounted (class 2)
    horsemen = 6,
    galley = 7,     // coastal ship, carries 2
    carrack = 8,    // ocean ship, carries 1, needs navigation
    knights = 9,    // needs horses
    swordsmen = 10, // needs iron
};
// Tests add improvements of their own under ids 8 to 10 and use 99 as an id that does not exist,
// so new entries here should keep clear of these.
enum improvement_index {
    palace = 1,
    barracks = 2,
    granary = 3,
    walls = 4,   // +100% defence
    library = 5, // +50% science, culture 2
    market = 6,  // +50% tax, culture 1
    temple = 7,  // culture 5, needs mysticism
};
enum advance_index { bronze = 1, mysticism = 2, navigation = 3, iron_working = 4 };
enum government_index { despotism = 1, anarchy = 2 };

inline resource_configuration terrain() {
    test_ruleset::terrain_options rest;
    rest.unused_class = class_ocean;
    // The rows are in the order of terrain_index, since a tile refers to its terrain by position.
    // The economy tests count on one trade from each grass tile.
    return test_ruleset::terrain_table({{"", 1, 0, 2, class_ocean, 0, 0, "0000"},
                                        {"", 1, 0, 2, class_sea, 0, 0, "0000"},
                                        {"", 2, 1, 1, class_land, 0, 0, "1101"},
                                        {"", 1, 2, 0, class_hills, 0, 0, "1011"},
                                        {"", 0, 1, 0, class_mountains, 0, 0, "0011"},
                                        {"", 1, 1, 1, class_land, 0, 0, "1101"}},
                                       rest);
}

inline resource_map resources() {
    // Horses can be used at once, while iron waits for its advance, which gives the resource rules
    // one case of each.
    return test_ruleset::resource_table({
        {"Horses", 0, 1, 0, 0, {}},
        {"Iron", 0, 2, 0, iron_working, {}},
    });
}

inline unit_configuration_map unit_types() {
    unit_configuration_map m;
    // Strength is given in whole points, and a unit in play has ten times as many: warriors with 1
    // fight with 10.
    auto add = [&m](int id, const char* name, int moves, int strength, int cost, int cls) {
        return &test_ruleset::add_unit(m, id, name, moves, strength, cost, cls);
    };
    add(settlers, "Settlers", 1, 0, 30, 0)->settler = true;
    // Settlers are the only type here that costs a citizen, which is why a city of size 1 holds
    // them back.
    m[settlers].population_cost = 1;
    add(workers, "Workers", 1, 0, 20, 0)->worker = true;
    add(warriors, "Warriors", 1, 1, 10, 1);
    add(archers, "Archers", 1, 2, 20, 8)->bonuses[0] = unit_bonus{bonus_against_class, 1, 25};
    // This bonus sits in the second slot with the first left unset, so the rules have to look past
    // an unused slot.
    add(catapult, "Catapult", 1, 6, 40, 8)->bonuses[1] = unit_bonus{bonus_against_city, 0, 50};
    add(pikemen, "Pikemen", 1, 2, 20, 1)->bonuses[0] = unit_bonus{bonus_against_class, 2, 100};
    add(horsemen, "Horsemen", 2, 2, 20, 2);
    unit_configuration* g = add(galley, "Galley", 3, 1, 40, 4);
    g->sea_unit = true;
    g->carry_units = 2;
    unit_configuration* c = add(carrack, "Carrack", 4, 2, 60, 4);
    c->ocean_unit = true;
    c->carry_units = 1;
    c->needed_advance = navigation;
    add(knights, "Knights", 2, 4, 40, 2)->needed_resources[0] = horses;
    // The third slot is used with the two before it left at their defaults, so a search that stops
    // at the first unused slot would miss the iron.
    add(swordsmen, "Swordsmen", 1, 3, 30, 1)->needed_resources[2] = iron;
    return m;
}

inline city_improvement_map improvements() {
    city_improvement_map m;
    auto add = [&m](unsigned id, const char* name, int cost) {
        m[id] = city_improvement(id, name);
        m[id].cost = cost;
        return &m[id];
    };
    add(palace, "Palace", 50)->palace = true;
    add(barracks, "Barracks", 30)->barracks = true;
    add(granary, "Granary", 40)->granary = true;
    add(walls, "Walls", 40)->defense_bonus = 100;
    city_improvement* l = add(library, "Library", 60);
    l->science_bonus = 50;
    l->culture = 2;
    city_improvement* k = add(market, "Market", 60);
    k->tax_bonus = 50;
    k->culture = 1;
    city_improvement* t = add(temple, "Temple", 30);
    t->culture = 5;
    t->needed_advance = mysticism;
    return m;
}

inline advance_map advances() {
    advance_map m;
    // A prerequisite of 0 means none. Bronze and iron working are open from the start, and
    // navigation needs two advances, so knowing bronze alone is not enough.
    auto add = [&m](unsigned id, const char* name, int cost, unsigned a, unsigned b) {
        m[id] = advance(id, name);
        m[id].cost = cost;
        m[id].needed_advances[0] = a;
        m[id].needed_advances[1] = b;
    };
    add(bronze, "Bronze", 20, 0, 0);
    add(mysticism, "Mysticism", 30, bronze, 0);
    add(navigation, "Navigation", 40, bronze, mysticism);
    add(iron_working, "Iron Working", 25, 0, 0);
    return m;
}

inline government_map governments() {
    government_map m;
    m[despotism] = government(despotism, "Despotism");
    // The free units are the flat number plus one for each city: with one city two military units
    // cost nothing, with no city only one.
    m[despotism].free_units = 1;
    m[despotism].free_units_per_city = 1;
    m[despotism].unit_upkeep = 1;
    m[anarchy] = government(anarchy, "Anarchy");
    return m;
}

// The game: a map of w by h ocean tiles with grassland on x0..x1, y0..y1, and n
// civilizations at peace (met) or not met.
class world {
public:
    // Declared first because the game and the civilizations are given its address. A world must
    // stay where it was built, since moving it would leave those pointers behind.
    map m;
    std::unique_ptr<game_container> game;
    // Owns the civilizations, while the game is handed plain pointers. Holding them by unique_ptr
    // keeps their addresses fixed when the vector grows.
    std::vector<std::unique_ptr<civilization>> civs;
    // The civilizations receive iterators into this list, so it must not be changed once they
    // exist.
    std::vector<std::string> names{"First", "Second", "Third"};

    explicit world(int w = 30, int h = 30, int civ_count = 2) : m(w, h, terrain(), resources()) {
        game = std::make_unique<game_container>(unit_types(), advances(), improvements(),
                                                governments(), &m, 3, 2, 1, 300);
        for (int i = 0; i < civ_count; ++i) {
            civs.push_back(std::make_unique<civilization>(
                "Civ" + std::to_string(i), unsigned(i), color(), &m, names.cbegin(), names.cend(),
                &game->city_improvements, &game->governments[despotism], false));
            game->add_civilization(civs.back().get());
        }
    }
    civilization& civ(int i) { return *civs[std::size_t(i)]; }
    // Both ends are included, so land(2, 2, 20, 20) makes 19 by 19 tiles.
    void land(int x0, int y0, int x1, int y1, int t = grass) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                m.set_terrain(x, y, t);
    }
    // Every tile seen (state 1) by every civilization.
    void reveal_all() {
        // Only unseen tiles are raised to state 1; any other state is kept.
        for (auto& c : civs)
            for (int x = 0; x < m.size_x(); ++x)
                for (int y = 0; y < m.size_y(); ++y)
                    if (c->fog.get_value(x, y) == 0)
                        c->fog.set_value(x, y, 1);
    }
    // A unit ready to move this round.
    unit* place(int civ_index, int type, int x, int y) {
        // An unknown type throws from at(). Several units may be placed on the same tile.
        unit* u = civ(civ_index).add_unit(type, x, y, &game->unit_confs.at(type), game->road_moves);
        u->moves = u->max_moves();
        return u;
    }
    city* found(int civ_index, int x, int y, int size = 1) {
        city* c = civ(civ_index).found_city(x, y);
        // Each new citizen goes to work at once, so the city grows without idle citizens. Calling
        // increment_city_size alone does not do this. A size of 1 or less leaves the city as it
        // was founded.
        while (c->city_size < size) {
            c->increment_city_size();
            c->add_worker(civ(civ_index).next_good_tile(*c));
        }
        return c;
    }
    void war(int a, int b) { game->declare_war(a, b); }
    void peace(int a, int b) { game->make_peace(a, b); }
};

} // namespace engine_world
