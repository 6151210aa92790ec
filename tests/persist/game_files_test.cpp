// Saving and loading whole games: every civilization, unit, city, message and
// relationship comes back with its pointers intact; damaged or inconsistent files are
// refused and leave the caller's game alone.
#include "bzip2_bytes.hpp"
#include "engine/action_listener.hpp"
#include "engine/city.hpp"
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "engine/unit.hpp"
#include "land_scan.hpp"
#include "persist/archive_bytes.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"
#include "persist/serialize_engine.hpp"
#include "persist_test_world.hpp"
#include "test_support.hpp"

#include <boost/archive/binary_oarchive.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>

using persist_test::expect_same_grid;

namespace {

unit_configuration_map unit_types() {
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

advance_map advance_table() {
    advance_map a;
    a[1] = advance(1, "Bronze");
    a[1].cost = 20;
    a[2] = advance(2, "Sailing");
    a[2].needed_advances[0] = 1;
    return a;
}

city_improvement_map improvement_table() {
    city_improvement_map t;
    t[1] = city_improvement(1, "Granary");
    t[1].granary = true;
    t[1].cost = 40;
    t[2] = city_improvement(2, "Barracks");
    t[2].barracks = true;
    t[2].defense_bonus = 50;
    return t;
}

government_map government_table() {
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
    map world = persist_test::painted_map(48, 44);
    game_container game{
        unit_types(), advance_table(), improvement_table(), government_table(), &world, 3, 2, 1,
        300};
    std::vector<std::string> names{"Alpha", "Beta", "Gamma"};
    unit* carrier = nullptr;
    unit* passenger = nullptr;

    sample_game() {
        for (unsigned id = 0; id < 3; ++id) {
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
        world.remove_unit(passenger);
        passenger->carrying_unit = carrier;
        passenger->sentried = true;
        carrier->carried_units.push_back(passenger);
        unit* guard = blue.add_unit(1, 30, 20, &game.unit_confs.at(1), 3);
        guard->fortified = true;
        guard->start_improving(improv_road, 2);
        guard->strength = 7;

        city* home = red.found_city(6, 7);
        home->built_improvements = {1, 2};
        home->increment_city_size();
        home->add_worker(coord(1, 0));
        home->stored_food = 11;
        home->production.set_improvement_production(1);
        city* port = blue.found_city(35, 30);
        port->culture = 9;

        red.add_message(new_unit_msg(*home, *carrier));
        red.add_message(civ_discovery_msg(1));
        red.add_message(new_advance_msg(2));
        red.add_message(new_city_improv_msg(*home, 2));
        red.add_message(unit_disbanded_msg(4));
        red.add_message(new_relationship_msg(1, relationship_war));
        red.add_message(anarchy_over_msg());
        game.declare_war(0, 1);
        game.civs[2]->set_relationship(0, relationship_peace);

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
        for (civilization* c : game.civs)
            delete c;
    }
};

std::string saved_game_path() {
    const std::vector<std::string> files = list_files("./saves/", ".game");
    return files.size() == 1 ? files[0] : std::string();
}

// The archive inside a game file's bzip2 stream.
std::string raw_game_archive(const game_container& g, int value) {
    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out, 0);
        const std::int32_t v = value;
        archive.save_binary(&v, 4);
        archive << g;
    }
    return out.str();
}

struct owned_game {
    game_container game;
    ~owned_game() { free_game_objects(game); }
};

void expect_same_unit(const unit& a, const unit& b) {
    EXPECT_EQ(a.unit_id, b.unit_id);
    EXPECT_EQ(a.uconf_id, b.uconf_id);
    EXPECT_EQ(a.civ_id, b.civ_id);
    EXPECT_EQ(a.xpos, b.xpos);
    EXPECT_EQ(a.ypos, b.ypos);
    EXPECT_EQ(a.strength, b.strength);
    EXPECT_EQ(a.veteran, b.veteran);
    EXPECT_EQ(a.carried_units.size(), b.carried_units.size());
    EXPECT_EQ(a.fortifying, b.fortifying);
    EXPECT_EQ(a.fortified, b.fortified);
    EXPECT_EQ(a.skipped, b.skipped);
    EXPECT_EQ(a.sentried, b.sentried);
    EXPECT_EQ(a.turns_improving, b.turns_improving);
    EXPECT_EQ(a.improving, b.improving);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_EQ(a.fract_moves, b.fract_moves);
    EXPECT_EQ(a.road_moves, b.road_moves);
}

void expect_same_city(const city& a, const city& b) {
    EXPECT_EQ(a.cityname, b.cityname);
    EXPECT_EQ(a.xpos, b.xpos);
    EXPECT_EQ(a.ypos, b.ypos);
    EXPECT_EQ(a.civ_id, b.civ_id);
    EXPECT_EQ(a.city_id, b.city_id);
    EXPECT_EQ(a.stored_food, b.stored_food);
    EXPECT_EQ(a.stored_prod, b.stored_prod);
    EXPECT_EQ(a.production.current_production_unit, b.production.current_production_unit);
    EXPECT_EQ(a.production.current_production_id, b.production.current_production_id);
    EXPECT_EQ(a.built_improvements, b.built_improvements);
    EXPECT_EQ(a.culture, b.culture);
    EXPECT_EQ(a.culture_level, b.culture_level);
    EXPECT_EQ(a.city_size, b.city_size);
    EXPECT_EQ(a.idle_citizens, b.idle_citizens);
    EXPECT_EQ(a.worked_tiles, b.worked_tiles);
}

void expect_same_civ(const civilization& a, const civilization& b) {
    EXPECT_EQ(a.civname, b.civname);
    EXPECT_EQ(a.civ_id, b.civ_id);
    EXPECT_EQ(a.col, b.col);
    EXPECT_EQ(a.gold, b.gold);
    EXPECT_EQ(a.science, b.science);
    ASSERT_EQ(a.messages.size(), b.messages.size());
    for (auto i = a.messages.begin(), j = b.messages.begin(); i != a.messages.end(); ++i, ++j) {
        EXPECT_EQ(i->msg_type, j->msg_type);
        EXPECT_EQ(i->data1, j->data1);
        EXPECT_EQ(i->data2, j->data2);
        EXPECT_EQ(i->data3, j->data3);
    }
    EXPECT_EQ(a.tax_rate, b.tax_rate);
    EXPECT_EQ(a.science_rate, b.science_rate);
    EXPECT_EQ(a.research_goal, b.research_goal);
    EXPECT_EQ(a.researched_advances, b.researched_advances);
    EXPECT_EQ(a.relationships, b.relationships);
    expect_same_grid(a.fog.cells, b.fog.cells, "fog");
    expect_same_grid(a.known_land_owners, b.known_land_owners, "known_land_owners");
    EXPECT_EQ(a.city_names, b.city_names);
    EXPECT_EQ(a.next_city_name, b.next_city_name);
    EXPECT_EQ(a.next_city_id, b.next_city_id);
    EXPECT_EQ(a.next_unit_id, b.next_unit_id);
    EXPECT_EQ(a.gold_income, b.gold_income);
    EXPECT_EQ(a.science_income, b.science_income);
    EXPECT_EQ(a.military_expenses, b.military_expenses);
    EXPECT_EQ(a.built_units, b.built_units);
    EXPECT_EQ(a.lost_units, b.lost_units);
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.sea_advance, b.sea_advance);
    EXPECT_EQ(a.tile_claims, b.tile_claims);
    EXPECT_EQ(a.anarchy_turns, b.anarchy_turns);
    EXPECT_EQ(a.barbarian, b.barbarian);
    ASSERT_EQ(a.units.size(), b.units.size());
    for (const auto& entry : a.units)
        expect_same_unit(*entry.second, *b.units.at(entry.first));
    ASSERT_EQ(a.cities.size(), b.cities.size());
    for (const auto& entry : a.cities)
        expect_same_city(*entry.second, *b.cities.at(entry.first));
}

struct quiet_listener : action_listener {
    void handle_action(const visible_move_action&) override {}
};

class game_files : public ::testing::Test {
protected:
    tess_test::scratch_dir dir{true};
};

} // namespace

TEST_F(game_files, a_saved_game_loads_back_with_its_pointers_intact) {
    sample_game sample;
    ASSERT_TRUE(save_game("x", "any", sample.game, 77));
    const std::string path = saved_game_path();
    EXPECT_TRUE(
        std::regex_match(path, std::regex(R"(\./saves/\d\d-\d\d-\d\d_\d\d-\d\d-\d\d-r12-x\.game)")))
        << path;

    owned_game loaded;
    quiet_listener listener;
    loaded.game.add_action_listener(&listener);
    int value = 0;
    ASSERT_TRUE(load_game(path.c_str(), loaded.game, value));
    const game_container& g = loaded.game;
    EXPECT_EQ(value, 77);
    EXPECT_EQ(g.action_listeners.size(), 1u);
    EXPECT_EQ(g.round_number, 12);
    EXPECT_EQ(g.road_moves, 3);
    EXPECT_EQ(g.food_per_citizen, 2);
    EXPECT_EQ(g.anarchy_period, 1);
    EXPECT_EQ(g.round_limit, 300);
    EXPECT_EQ(g.winning_civ, -1);
    EXPECT_EQ(g.current_civ, 1u);

    // Tables: the stored forms leave out a unit type's class and a government's cap.
    EXPECT_EQ(g.unit_confs.at(1).unit_name, "Warrior");
    EXPECT_EQ(g.unit_confs.at(1).unit_class, 0);
    EXPECT_EQ(g.unit_confs.at(1).bonuses[0].unit_class, 2);
    EXPECT_EQ(g.unit_confs.at(1).bonuses[1].unit_class, 0);
    EXPECT_EQ(g.unit_confs.at(1).bonuses[1].bonus_amount, 25);
    EXPECT_EQ(g.unit_confs.at(1).needed_resources[1], 2);
    EXPECT_TRUE(g.unit_confs.at(2).sea_unit);
    EXPECT_EQ(g.advances.at(2).needed_advances[0], 1u);
    EXPECT_TRUE(g.city_improvements.at(2).barracks);
    EXPECT_EQ(g.governments.at(1).free_units, 3);
    EXPECT_EQ(g.governments.at(1).max_tile_yield, 0);

    ASSERT_NE(g.game_map, nullptr);
    persist_test::expect_same_map(sample.world, *g.game_map);
    EXPECT_GT(g.game_map->owned_land(0), 0);
    EXPECT_TRUE(tess_test::land_counts_match(*g.game_map)); // the counts are not stored
    ASSERT_EQ(g.civs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const civilization& c = *g.civs[i];
        expect_same_civ(*sample.game.civs[i], c);
        EXPECT_EQ(c.game_map, g.game_map);
        EXPECT_EQ(c.fog.game_map, g.game_map);
        EXPECT_EQ(c.improvement_table, &g.city_improvements);
        EXPECT_EQ(c.gov, i == 2 ? nullptr : &g.governments.at(1));
        for (const auto& entry : c.units) {
            const unit* u = entry.second;
            EXPECT_EQ(u->uconf, &g.unit_confs.at(u->uconf_id));
            if (!u->carrying_unit) {
                const auto& here = g.game_map->units_on_spot(u->xpos, u->ypos);
                EXPECT_EQ(std::count(here.begin(), here.end(), u), 1);
            }
        }
        for (const auto& entry : c.cities)
            EXPECT_EQ(g.game_map->city_on_spot(entry.second->xpos, entry.second->ypos),
                      entry.second);
    }
    const civilization& red = *g.civs[0];
    const unit* carrier = red.units.at(unsigned(sample.carrier->unit_id));
    const unit* passenger = red.units.at(unsigned(sample.passenger->unit_id));
    ASSERT_EQ(carrier->carried_units.size(), 1u);
    EXPECT_EQ(carrier->carried_units.front(), passenger);
    EXPECT_EQ(passenger->carrying_unit, carrier);
    EXPECT_EQ(g.game_map->units_on_spot(10, 10), std::list<unit*>{const_cast<unit*>(carrier)});
    EXPECT_EQ(red.relationships[1], relationship_war);
}

TEST_F(game_files, no_current_civilization_is_stored_as_minus_one) {
    sample_game sample;
    sample.game.current_civ = sample.game.civs.size();
    const std::string bytes = raw_game_archive(sample.game, 5);
    int stored = 0;
    std::memcpy(&stored, bytes.data() + bytes.size() - 4, 4);
    EXPECT_EQ(stored, -1);
    owned_game loaded;
    int value = 0;
    ASSERT_TRUE(load_game_bytes(bytes.data(), bytes.size(), false, loaded.game, value));
    EXPECT_EQ(loaded.game.current_civ, loaded.game.civs.size());
    EXPECT_EQ(value, 5);
}

TEST_F(game_files, inconsistent_games_are_refused) {
    struct case_ {
        const char* name;
        std::function<void(sample_game&)> spoil;
        const char* reason;
    };
    unit_configuration loose;
    const case_ cases[] = {
        {"unit type outside the table",
         [&](sample_game& s) { s.game.civs[1]->units.begin()->second->uconf = &loose; },
         "outside the game's tables"},
        {"unit missing from its tile", [](sample_game& s) { s.world.remove_unit(s.carrier); },
         "missing from the list"},
        {"carrier that does not list its cargo",
         [](sample_game& s) { s.carrier->carried_units.clear(); }, "do not agree"},
        {"unit of another owner", [](sample_game& s) { s.carrier->civ_id = 1; }, "owner"},
        {"city off its tile", [](sample_game& s) { s.world.city_map.set(6, 7, nullptr); },
         "not on its tile"},
        {"civilization out of place",
         [](sample_game& s) { std::swap(s.game.civs[0], s.game.civs[1]); }, "place in the list"},
        {"winner out of range", [](sample_game& s) { s.game.winning_civ = 3; }, "winner"},
    };
    for (const case_& c : cases) {
        sample_game sample;
        c.spoil(sample);
        const std::string bytes = raw_game_archive(sample.game, 1);
        if (std::string(c.name) == "civilization out of place")
            std::swap(sample.game.civs[0], sample.game.civs[1]);
        if (std::string(c.name) == "carrier that does not list its cargo")
            sample.passenger->carrying_unit = nullptr; // lets the sample delete its units
        game_container target;
        int value = 9;
        std::string reason;
        EXPECT_FALSE(load_game_bytes(bytes.data(), bytes.size(), false, target, value, &reason))
            << c.name;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        EXPECT_TRUE(target.civs.empty());
        EXPECT_EQ(target.game_map, nullptr);
        EXPECT_EQ(value, 9);
    }
}

TEST_F(game_files, damaged_game_files_are_reported_and_leave_the_game_unchanged) {
    sample_game sample;
    const std::string good = raw_game_archive(sample.game, 3);
    for (std::size_t n = 0; n < good.size(); n += good.size() / 150 + 1) {
        game_container target;
        int value = 0;
        ASSERT_FALSE(load_game_bytes(good.data(), n, false, target, value)) << n;
        ASSERT_TRUE(target.civs.empty());
    }
    std::string flipped = good;
    for (std::size_t k = 40; k < flipped.size(); k += 13)
        flipped[k] = char(flipped[k] ^ 0x21);
    game_container target;
    int value = 0;
    EXPECT_FALSE(load_game_bytes(flipped.data(), flipped.size(), false, target, value));

    ASSERT_TRUE(save_game("y", "any", sample.game, 1));
    const std::string whole = tess_test::read_file(saved_game_path());
    // A stream whose checksum, wrong, comes after the game and more bytes: it is checked
    // only after the whole game has been read.
    std::string bad_sum = persist_test::bzip2_of(good + std::string(200000, 'x'));
    bad_sum[bad_sum.size() - 3] = char(bad_sum[bad_sum.size() - 3] ^ 0x10);
    for (const std::string& file : {whole.substr(0, whole.size() / 2), bad_sum}) {
        dir.write("saves/cut.game", file);
        tess_test::captured_stream err(2);
        EXPECT_FALSE(load_game("./saves/cut.game", sample.game, value));
        EXPECT_EQ(err.release().rfind("Could not load game ./saves/cut.game: ", 0), 0u);
        EXPECT_EQ(sample.game.game_map, &sample.world);
        EXPECT_EQ(sample.game.civs.size(), 3u);
        EXPECT_EQ(sample.game.round_number, 12);
    }
}
