// What the program can save, it can load: rulesets whose numbers stand at every bound of
// the rule limits, or beyond them (held to the bounds by the readers with a warning),
// give maps and games that save, load and play on.
#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"
#include "persist/ruleset_loader.hpp"
#include "rules/rule_limits.hpp"
#include "test_support.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The numbers a ruleset writes into the columns the readers hold to the rule limits.
struct extremes {
    const char* yield;
    const char* cost;
    const char* strength;
};

class rule_bounds : public ::testing::Test {
protected:
    tess_test::scratch_dir dir{true};
    std::vector<civilization*> civs;
    unit_configuration_map units;
    advance_map advances;
    city_improvement_map improvements;
    resource_configuration terrain;
    government_map governments;
    resource_map resources;

    ~rule_bounds() override {
        for (civilization* c : civs)
            delete c;
    }

    // Writes the ruleset "edge" with the given numbers and reads it; returns the warnings.
    std::string read_ruleset(const extremes& e) {
        const std::string y = e.yield, c = e.cost, s = e.strength;
        auto write = [&](const char* file, const std::string& text) {
            dir.write(std::string("rulesets/edge/rules/") + file, text);
        };
        write("civs.txt", "Reds 200 0 0 Ares Bern\nBlues 0 0 200 Cora Dorn\n");
        write("terrain.txt", "Ocean 1 0 2 4 0 0 0000\n"
                             "Grass " +
                                 y + " " + y + " " + y + " 1 5 5 1111\n");
        write("resources.txt", "Gold " + y + " " + y + " " + y + " 0 0 2 1 0 0 0 0 0 0\n");
        write("units.txt", "Settlers 1 0 " + c + " 0 0 0 0 0 0 0 0 0 0 0 0 1000\n" + "Giants 1 " +
                               s + " " + c + " 0 0 0 0 0 0 0 0 c:50 0 0 0 0\n");
        write("discoveries.txt", "Bronze " + c + " 0 0 0 0\n");
        write("improvs.txt", "Palace " + c + " 0 0 0 100 1 0 001\n");
        write("governments.txt", "Despotism 0 0 3 0 1\nAnarchy 0 0 0 0 0\n");
        tess_test::captured_stream err(2);
        parse_ruleset("edge", &civs, &units, &advances, &improvements, &terrain, &governments,
                      &resources);
        return err.release();
    }

    // A map of grass with a resource, a game with a city and units of both types per
    // civilization; saved as map and game, loaded, played for two rounds, saved again.
    void round_trip() {
        map m(40, 40, terrain, resources);
        for (int y = 5; y < 35; ++y)
            for (int x = 5; x < 35; ++x)
                m.set_terrain(x, y, 1);
        m.set_resource(10, 10, 1);
        m.set_civ_start_position(coord(10, 10), 0);
        game_container game(units, advances, improvements, governments, &m, 3, 2, 1, 300);
        for (civilization* c : civs) {
            c->set_map(&m);
            c->set_improvement_table(&game.city_improvements);
            c->set_government(&game.governments.at(1));
            game.add_civilization(c);
        }
        for (unsigned i = 0; i < civs.size(); ++i) {
            const int x = 10 + 15 * int(i);
            city* c = civs[i]->found_city(x, 10);
            c->built_improvements.insert(1);
            c->production.set_unit_production(1);
            civs[i]->add_unit(0, x, 12, &game.unit_confs.at(0), 3);
            civs[i]->add_unit(1, x, 13, &game.unit_confs.at(1), 3);
        }
        ASSERT_TRUE(save_map("edge", "edge", m));
        map loaded_map;
        ASSERT_TRUE(load_map("./saves/edge.map", loaded_map));

        ASSERT_TRUE(save_game("edge", "edge", game, 7));
        const std::vector<std::string> files = list_files("./saves/", ".game");
        ASSERT_EQ(files.size(), 1u);
        game_container loaded;
        int value = 0;
        ASSERT_TRUE(load_game(files[0].c_str(), loaded, value));
        EXPECT_EQ(loaded.unit_confs.at(1).max_strength, units.at(1).max_strength);
        {
            tess_test::captured_stream quiet(1);
            for (int turn = 0; turn < 4; ++turn)
                loaded.process_action(loaded.current_civ_id(), action(action_end_of_turn));
        }
        EXPECT_EQ(loaded.round_number, 2);
        std::remove(files[0].c_str());
        ASSERT_TRUE(save_game("again", "edge", loaded, 7));
        const std::vector<std::string> again = list_files("./saves/", ".game");
        ASSERT_EQ(again.size(), 1u);
        game_container reloaded;
        EXPECT_TRUE(load_game(again[0].c_str(), reloaded, value));
        free_game_objects(reloaded);
        free_game_objects(loaded);
    }
};

} // namespace

TEST_F(rule_bounds, a_ruleset_at_the_upper_bounds_saves_and_loads) {
    EXPECT_EQ(read_ruleset({"10000", "10000000", "100000"}), "");
    EXPECT_EQ(terrain.food[1], max_rule_yield);
    EXPECT_EQ(units.at(1).max_strength, max_rule_strength);
    round_trip();
}

TEST_F(rule_bounds, a_ruleset_at_the_lower_bounds_saves_and_loads) {
    EXPECT_EQ(read_ruleset({"-10000", "-10000000", "-100000"}), "");
    EXPECT_EQ(resources.at(1).comm, -max_rule_yield);
    EXPECT_EQ(advances.at(1).cost, -max_rule_cost);
    round_trip();
}

TEST_F(rule_bounds, numbers_beyond_the_bounds_are_held_to_them_with_a_warning) {
    // Food 20000 on a terrain and a unit type costing 99999999: both were saved before
    // and then refused on loading.
    const std::string warnings = read_ruleset({"20000", "99999999", "-99999999999"});
    EXPECT_NE(warnings.find("Warning: parsing ./rulesets/edge/rules/terrain.txt - line 2 - "
                            "column 2: 20000 lies outside -10000..10000, 10000 is used.\n"),
              std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find("units.txt - line 2 - column 3: -99999999999 lies outside "
                            "-100000..100000, -100000 is used.\n"),
              std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find("improvs.txt - line 1 - column 2: 99999999"), std::string::npos);
    EXPECT_EQ(terrain.food[1], max_rule_yield);
    EXPECT_EQ(resources.at(1).prod, max_rule_yield);
    EXPECT_EQ(units.at(0).production_cost, max_rule_cost);
    EXPECT_EQ(units.at(1).max_strength, -max_rule_strength);
    EXPECT_EQ(improvements.at(1).cost, max_rule_cost);
    round_trip();
}
