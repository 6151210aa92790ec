// A sample game for the persistence tests: three civilizations on a painted map with
// units, a carried unit, cities, messages and relationships, and its stored forms.
#pragma once

#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"
#include "persist/serialize_engine.hpp"
#include "persist_test_world.hpp"
#include "world/city.hpp"
#include "world/unit.hpp"

#include <boost/archive/binary_oarchive.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace persist_test {

// Builds the game that the persistence tests store and load again. Four small tables give unit
// types, advances, improvements and governments, and sample_game puts a game over them on its own
// map. Its constructor adds civilizations first, then units, cities and messages that point at
// them, and sets plain counters last. The remaining helpers find the one saved file, produce the
// uncompressed archive bytes of a game, and own a loaded game so that its objects are freed at
// scope end.
inline unit_configuration_map unit_types() {
    unit_configuration_map types;
    unit_configuration& settler = types[0];
    settler.unit_name = "Settler";
    settler.max_moves = 1;
    settler.settler = true;
    settler.production_cost = 30;
    settler.population_cost = 1;
    unit_configuration& warrior = types[1];
    warrior.unit_name = "Warrior";
    warrior.max_moves = 1;
    warrior.max_strength = 1;
    warrior.unit_class = 4;
    warrior.bonuses[0] = {bonus_against_class, 2, 50};
    warrior.bonuses[1] = {bonus_against_city, 9, 25};
    warrior.bonuses[2] = {bonus_none, 0, 0};
    warrior.needed_resources[1] = 2;
    unit_configuration& galley = types[2];
    galley.unit_name = "Galley";
    galley.max_moves = 3;
    galley.max_strength = 1;
    galley.sea_unit = true;
    galley.carry_units = 2;
    galley.needed_advance = 1;
    return types;
}

// Each map key equals the id given to the constructor, and Sailing needs advance 1, so the table
// holds a real prerequisite link to store.
inline advance_map advance_table() {
    advance_map a;
    a[1] = advance(1, "Bronze");
    a[1].cost = 20;
    a[2] = advance(2, "Sailing");
    a[2].needed_advances[0] = 1;
    return a;
}

inline city_improvement_map improvement_table() {
    city_improvement_map t;
    t[1] = city_improvement(1, "Granary");
    t[1].granary = true;
    t[1].cost = 40;
    t[2] = city_improvement(2, "Barracks");
    t[2].barracks = true;
    t[2].defense_bonus = 50;
    return t;
}

// Government 1 is the one the first two civilizations point at; number 2 keeps its constructor
// values apart from id and name.
inline government_map government_table() {
    government_map g;
    g[1] = government(1, "Despotism");
    g[1].max_tile_yield = 2;
    g[1].free_units = 3;
    g[2] = government(2, "Anarchy");
    return g;
}

// A game of three civilizations on a painted map with units, a carried unit, cities
// with improvements and workers, fog, every kind of message and relationships.
struct sample_game {
    // Must stay declared before game, whose initializer takes the address of this map; members are
    // built in declaration order and destroyed in reverse.
    map world = persist_test::painted_map(48, 44);
    game_container game{
        unit_types(), advance_table(), improvement_table(), government_table(), &world, 3, 2, 1,
        300};
    std::vector<std::string> names{"Alpha", "Beta", "Gamma"};
    unit* carrier = nullptr;
    unit* passenger = nullptr;

    sample_game() {
        for (unsigned id = 0; id < 3; ++id) {
            // The third civilization has a null government, so the stored forms must cope with a
            // missing pointer as well as a shared one.
            const government* gov = id == 2 ? nullptr : &game.governments.at(1);
            game.add_civilization(new civilization(
                "Civ" + std::to_string(id), id, color(10 * int(id), 20, 30), &world, names.cbegin(),
                names.cend(), &game.city_improvements, gov, id == 2));
        }
        civilization& red = *game.civs[0];
        civilization& blue = *game.civs[1];
        red.add_unit(1, 5, 5, &game.unit_confs.at(1), 3);
        red.add_unit(0, 5, 5, &game.unit_confs.at(0), 3)->veteran = true;
        carrier = red.add_unit(2, 10, 10, &game.unit_confs.at(2), 3);
        passenger = red.add_unit(0, 10, 10, &game.unit_confs.at(0), 3);
        // The passenger was added on the carrier's tile, so it is taken off the map before it is
        // loaded. The link is then set by hand in both directions, carrying_unit upwards and
        // carried_units downwards, and the two must agree.
        world.remove_unit(passenger);
        passenger->carrying_unit = carrier;
        passenger->sentried = true;
        carrier->carried_units.push_back(passenger);
        unit* guard = blue.add_unit(1, 30, 20, &game.unit_confs.at(1), 3);
        guard->fortified = true;
        guard->start_improving(improv_road, 2);
        // Differs from the type's max_strength of 1, so a value refilled from the configuration
        // cannot pass for the stored one.
        guard->strength = 7;

        city* home = red.found_city(6, 7);
        home->built_improvements = {1, 2};
        home->increment_city_size();
        home->add_worker(coord(1, 0));
        home->stored_food = 11;
        home->production.set_improvement_production(1);
        city* port = blue.found_city(35, 30);
        port->culture = 9;

        // The messages take the city and the carrier by reference, so they come after both exist;
        // ids 1 and 2 refer to entries of the tables above.
        red.add_message(new_unit_msg(*home, *carrier));
        red.add_message(civ_discovery_msg(1));
        red.add_message(new_advance_msg(2));
        red.add_message(new_city_improv_msg(*home, 2));
        red.add_message(unit_disbanded_msg(4));
        red.add_message(new_relationship_msg(1, relationship_war));
        red.add_message(anarchy_over_msg());
        game.declare_war(0, 1);
        game.civs[2]->set_relationship(0, relationship_peace);

        // Assigned after founding, messages and war, so the final numbers are these whatever those
        // calls did to the fields. Goal 2 fits the researched set {1}, which is its prerequisite.
        red.gold = 123;
        red.science = 45;
        red.research_goal = 2;
        red.researched_advances = {1};
        red.lost_units[1] = 2;
        red.tile_claims[coord(7, 7)] = 1;
        red.points = 17;
        red.anarchy_turns = 1;
        red.gold_income = 4;
        red.science_income = 5;
        red.military_expenses = 1;
        blue.sea_advance = true;
        game.round_number = 12;
        game.current_civ = 1;
    }
    ~sample_game() {
        // Runs while game and world are still alive, since members are destroyed only after this
        // body.
        for (civilization* c : game.civs)
            delete c;
    }
};

inline std::string saved_game_path() {
    // Gives an empty string for no file and also for several, so a test must have left exactly one
    // game in the folder.
    const std::vector<std::string> files = list_files("./saves/", ".game");
    return files.size() == 1 ? files[0] : std::string();
}

// The archive inside a game file's bzip2 stream.
inline std::string raw_game_archive(const game_container& g, int value) {
    std::ostringstream out;
    {
        // The archive lives in its own scope because its destructor finishes the output; out.str()
        // is read only after that. The value goes in as four raw bytes ahead of the game.
        boost::archive::binary_oarchive archive(out, 0);
        const std::int32_t v = value;
        archive.save_binary(&v, 4);
        archive << g;
    }
    return out.str();
}

// Frees the objects in the destructor, so a test that returns early from a failed ASSERT still
// releases them.
struct owned_game {
    game_container game;
    ~owned_game() { free_game_objects(game); }
};

} // namespace persist_test
