// Turn order and round completion: actions, passing the turn, city growth and culture,
// score, the three victories, city capture and the end of a civilization.
#include "engine_world.hpp"
#include "land_scan.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

using namespace engine_world;

namespace {

class rounds_test : public ::testing::Test {
protected:
    world w;
    rounds_test() { w.land(2, 2, 20, 20); }
    bool act(int civ_id, const action& a) { return w.game->process_action(civ_id, a); }
    std::string end_turns(int count) {
        tess_test::captured_stream out(1);
        for (int i = 0; i < count; ++i)
            act(w.game->current_civ_id(), action(action_end_of_turn));
        return out.release();
    }
};

TEST_F(rounds_test, only_the_current_civilization_acts_and_the_round_passes_after_the_last) {
    w.place(1, warriors, 15, 15); // two civilizations in the game: nobody wins yet
    EXPECT_FALSE(act(1, action(action_end_of_turn)));
    EXPECT_FALSE(act(-1, action(action_end_of_turn)));
    EXPECT_TRUE(act(0, action(action_none)));
    EXPECT_TRUE(act(0, action(action_give_up)));
    EXPECT_EQ(w.game->current_civ_id(), 0);
    EXPECT_EQ(end_turns(1), "");
    EXPECT_EQ(w.game->current_civ_id(), 1);
    // Someone else's unit takes no orders from the current civilization.
    unit* theirs = w.place(0, warriors, 5, 5);
    EXPECT_FALSE(act(1, action(theirs, 1, 0)));
    EXPECT_EQ(theirs->xpos, 5);
    EXPECT_EQ(end_turns(1), "Round: 1\n");
    EXPECT_EQ(w.game->current_civ_id(), 0);
    EXPECT_EQ(w.game->get_round_number(), 1);
}

TEST_F(rounds_test, round_limit_awards_the_score_victory_in_the_same_step) {
    w.found(0, 5, 5);
    w.found(1, 15, 15);
    w.game->round_number = 299;
    w.civ(0).points = 10;
    w.civ(1).points = 10; // a tie keeps civilization 0
    const std::string out = end_turns(2);
    EXPECT_EQ(out.substr(0, 13), "Round: 300\nWi");
    EXPECT_NE(out.find("Win by score: Civ0 - 10 points!\n"), std::string::npos) << out;
    EXPECT_EQ(w.game->get_winning_civ(), 0);
    EXPECT_EQ(w.game->get_victory_type(), 1);
    EXPECT_TRUE(w.game->game_over());
    // After the end an end of turn is accepted and changes nothing; other actions are not.
    EXPECT_TRUE(act(0, action(action_end_of_turn)));
    EXPECT_EQ(w.game->current_civ_id(), 0);
    EXPECT_FALSE(act(0, action(action_none)));
}

TEST_F(rounds_test, score_victory_skips_eliminated_civilizations_after_the_first) {
    world v(30, 30, 3);
    v.land(2, 2, 20, 20);
    v.found(0, 5, 5);
    v.found(2, 15, 15);
    v.civ(0).points = 5;
    v.civ(1).points = 50; // eliminated: no units, no cities
    v.civ(2).points = 6;
    v.game->round_number = v.game->round_limit;
    tess_test::captured_stream out(1);
    v.game->check_for_victory();
    EXPECT_EQ(out.release(), "Win by score: Civ2 - 6 points!\n");
    EXPECT_EQ(v.game->get_winning_civ(), 2);
}

TEST_F(rounds_test, last_civilization_standing_wins_by_elimination) {
    world lone(30, 30, 1);
    lone.place(0, warriors, 5, 5);
    tess_test::captured_stream out(1);
    lone.game->check_for_victory();
    EXPECT_EQ(out.release(), "Win by elimination: Civ0!\n");
    EXPECT_EQ(lone.game->get_victory_type(), 2);

    // Nobody with units or cities: nobody wins.
    world empty(30, 30, 1);
    empty.game->check_for_victory();
    EXPECT_EQ(empty.game->get_winning_civ(), -1);

    // Two standing: no elimination; then one goes.
    w.place(0, warriors, 5, 5);
    unit* other = w.place(1, warriors, 9, 9);
    w.game->check_for_victory();
    EXPECT_EQ(w.game->get_winning_civ(), -1);
    w.civ(1).remove_unit(other);
    tess_test::captured_stream again(1);
    w.game->check_for_victory();
    EXPECT_EQ(again.release(), "Win by elimination: Civ0!\n");
}

TEST_F(rounds_test, domination_needs_more_than_four_fifths_of_the_owned_land) {
    struct case_ {
        int mine, theirs;
        int winner;
    };
    for (const case_& c : {case_{8, 2, -1}, case_{9, 1, 0}, case_{1, 9, 1}, case_{0, 0, -1}}) {
        world v;
        v.land(2, 2, 20, 20);
        v.place(0, warriors, 3, 3);
        v.place(1, warriors, 19, 19);
        for (int i = 0; i < c.mine; ++i)
            v.m.set_land_owner(0, 2 + i, 10);
        for (int i = 0; i < c.theirs; ++i)
            v.m.set_land_owner(1, 2 + i, 12);
        v.m.set_land_owner(0, 0, 0); // water does not count
        v.m.set_land_owner(7, 5, 5); // nor an owner outside the list
        tess_test::captured_stream out(1);
        v.game->check_for_victory();
        const std::string text = out.release();
        EXPECT_EQ(v.game->get_winning_civ(), c.winner) << c.mine << ":" << c.theirs;
        if (c.winner >= 0) {
            EXPECT_EQ(text, "Win by domination: Civ" + std::to_string(c.winner) + "!\n");
            EXPECT_EQ(v.game->get_victory_type(), 3);
        }
    }
}

TEST_F(rounds_test, founding_a_city_gives_the_first_one_the_palace) {
    unit* s = w.place(0, settlers, 5, 5);
    unit* w2 = w.place(0, warriors, 6, 6);
    EXPECT_FALSE(act(0, action(unit_action_found_city, w2)));
    EXPECT_TRUE(act(0, action(unit_action_found_city, s)));
    EXPECT_TRUE(w.civ(0).units.count(2));
    EXPECT_FALSE(w.civ(0).units.count(1)); // the settlers are gone
    city* first = w.m.city_on_spot(5, 5);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->built_improvements.count(palace));
    EXPECT_EQ(first->production.current_production_id, int(warriors));
    unit* s2 = w.place(0, settlers, 6, 5);
    EXPECT_FALSE(act(0, action(unit_action_found_city, s2))); // next to a city
    w.civ(0).move_unit(s2, 3, 0, false);
    EXPECT_TRUE(act(0, action(unit_action_found_city, s2)));
    EXPECT_TRUE(w.m.city_on_spot(9, 5)->built_improvements.empty());
}

TEST_F(rounds_test, unit_orders) {
    unit* worker = w.place(0, workers, 5, 5);
    EXPECT_FALSE(act(0, action(worker, 0)));
    EXPECT_FALSE(act(0, action(worker, int(improv_mine)))); // grassland allows no mine
    EXPECT_TRUE(act(0, action(worker, int(improv_road))));
    EXPECT_EQ(worker->improving, int(improv_road));
    EXPECT_EQ(worker->turns_improving, 2);
    unit* soldier = w.place(0, warriors, 6, 6);
    EXPECT_FALSE(act(0, action(soldier, int(improv_road)))); // not a worker
    EXPECT_TRUE(act(0, action(unit_action_skip, soldier)));
    EXPECT_TRUE(soldier->skipped);
    EXPECT_TRUE(act(0, action(unit_action_fortify, soldier)));
    EXPECT_TRUE(soldier->fortifying);
    EXPECT_TRUE(act(0, action(unit_action_skip, soldier)));

    // In port, a carried unit that fortifies leaves its ship first.
    w.found(0, 2, 10);
    unit* ship = w.place(0, galley, 2, 10);
    unit* rider = w.place(0, horsemen, 2, 10);
    EXPECT_FALSE(act(0, action(unit_action_unload, ship)));
    EXPECT_TRUE(act(0, action(unit_action_load, rider)));
    EXPECT_EQ(rider->carrying_unit, ship);
    EXPECT_FALSE(act(0, action(unit_action_load, rider))); // already aboard
    EXPECT_TRUE(act(0, action(unit_action_unload, ship)));
    EXPECT_TRUE(act(0, action(unit_action_fortify, rider)));
    EXPECT_FALSE(rider->is_carried());
    EXPECT_TRUE(rider->fortifying);
}

TEST_F(rounds_test, cities_starve_grow_and_gain_culture) {
    city* small = w.found(0, 5, 5);
    city* big = w.found(0, 12, 5, 3);
    city* growing = w.found(0, 5, 12, 3);
    city* cultured = w.found(0, 12, 12);
    small->stored_food = -1;
    big->stored_food = -1;
    growing->stored_food = 30;
    growing->built_improvements.insert(granary);
    cultured->culture = 10;
    w.game->update_cities();
    EXPECT_EQ(w.m.city_on_spot(5, 5), nullptr);
    EXPECT_EQ(w.civ(0).cities.size(), 3u);
    EXPECT_EQ(big->city_size, 2);
    EXPECT_EQ(big->stored_food, 0);
    EXPECT_EQ(growing->city_size, 4);
    EXPECT_EQ(growing->stored_food, 20);
    EXPECT_EQ(growing->worked_tiles.size(), 5u);
    EXPECT_EQ(cultured->culture_level, 2);
    // The new level claims the 5 x 5 block without corners (land was re-claimed).
    EXPECT_EQ(w.m.get_land_owner(14, 13), 0);
    EXPECT_EQ(w.m.get_land_owner(14, 14), -1);
    cultured->culture = 99;
    w.game->update_cities();
    EXPECT_EQ(cultured->culture_level, 2);
    cultured->culture = 100;
    w.game->update_cities();
    EXPECT_EQ(cultured->culture_level, 3);
    // Growth without a granary empties the box.
    big->stored_food = 20;
    w.game->update_cities();
    EXPECT_EQ(big->city_size, 3);
    EXPECT_EQ(big->stored_food, 0);
}

TEST_F(rounds_test, score_accumulates_size_and_culture_level) {
    w.found(0, 5, 5, 3);
    w.found(0, 12, 12);
    w.game->update_points();
    w.game->update_points();
    EXPECT_EQ(w.civ(0).get_points(), 2 * ((3 + 1) + (1 + 1)));
    EXPECT_EQ(w.civ(1).get_points(), 0);
}

TEST_F(rounds_test, captured_cities_lose_the_palace_and_a_third_of_the_rest) {
    w.war(0, 1);
    city* c = w.found(1, 10, 10, 3);
    c->built_improvements = {palace, barracks, granary, walls, library, market, 99};
    c->stored_prod = 12;
    c->production.set_improvement_production(walls);
    // The draws: one per known improvement that is not the palace, in identifier order.
    std::srand(17);
    std::set<unsigned> expected{99};
    for (unsigned id : {barracks, granary, walls, library, market})
        if (std::rand() % 3 != 0)
            expected.insert(id);
    std::srand(17);
    w.game->capture_city(10, 10, 0);
    EXPECT_EQ(c->built_improvements, expected);
    EXPECT_EQ(c->civ_id, 0);
    EXPECT_EQ(c->city_size, 2);
    EXPECT_EQ(c->stored_prod, 0);
    EXPECT_EQ(c->production.current_production_id, int(warriors));
    EXPECT_EQ(c->worked_tiles.size(), 3u);
    EXPECT_EQ(w.m.get_land_owner(11, 11), 0);
    // Capturing an own city, or an empty tile, changes nothing.
    w.game->capture_city(10, 10, 0);
    w.game->capture_city(3, 3, 0);
    EXPECT_EQ(c->city_size, 2);
    // A size-1 city is destroyed instead.
    w.found(1, 15, 15);
    w.game->capture_city(15, 15, 0);
    EXPECT_EQ(w.m.city_on_spot(15, 15), nullptr);
    EXPECT_EQ(w.m.get_land_owner(15, 15), -1);
}

TEST_F(rounds_test, a_civilization_ends_without_cities_and_settlers) {
    unit* s = w.place(1, settlers, 5, 5);
    w.place(1, warriors, 6, 6);
    w.m.set_land_owner(1, 7, 7);
    w.game->check_civ_destroyed(1);
    EXPECT_EQ(w.civ(1).units.size(), 2u); // a settler can found again
    w.civ(1).remove_unit(s);
    w.m.set_terrain(3, 8, sea);
    unit* ship = w.place(1, galley, 3, 8);
    unit* cargo = w.place(1, warriors, 4, 8);
    ASSERT_TRUE(w.game->try_move_unit(cargo, -1, 0));
    (void)ship;
    w.game->check_civ_destroyed(1);
    EXPECT_TRUE(w.civ(1).units.empty());
    EXPECT_TRUE(w.civ(1).eliminated());
    EXPECT_EQ(w.m.get_land_owner(7, 7), -1);
    EXPECT_TRUE(w.m.units_on_spot(6, 6).empty());
    EXPECT_EQ(w.game->civs.size(), 2u); // it stays in the list
}

TEST_F(rounds_test, next_civ_runs_the_round_steps) {
    city* c = w.found(0, 5, 5);
    unit* u = w.place(0, warriors, 8, 8);
    w.found(1, 15, 15); // as much land as civilization 0: nobody dominates
    u->moves = 0;
    c->production.set_unit_production(warriors);
    c->stored_prod = 9;
    const std::string out = end_turns(2);
    EXPECT_EQ(out, "Round: 1\n");
    EXPECT_EQ(w.civ(0).units.size(), 2u); // produced
    EXPECT_EQ(u->moves, 1);               // refilled
    EXPECT_EQ(w.civ(0).get_points(), 2);
    EXPECT_GT(c->stored_food, 0);
}

// Domination by a scan of every tile, as the rule reads.
int scanned_domination(const game_container& g) {
    const std::map<int, long long> owned = tess_test::scanned_land(*g.game_map);
    long long total = 0;
    for (const auto& entry : owned)
        if (std::size_t(entry.first) < g.civs.size())
            total += entry.second;
    for (std::size_t i = 0; total != 0 && i < g.civs.size(); ++i) {
        const auto it = owned.find(int(i));
        if (it != owned.end() && double(it->second) / double(total) > double(0.8f))
            return int(i);
    }
    return -1;
}

// A seeded game of three civilizations whose land changes hands every way the rules and the
// editor have: founding, culture, capture, starvation, the end of a civilization, owners set
// by hand and terrain flooded or drained under owned land.
TEST(domination, kept_land_counts_agree_with_a_scan_over_a_seeded_game) {
    world w(40, 30, 3);
    w.land(2, 2, 37, 27);
    w.land(18, 2, 20, 27, sea); // water inside the claimed land
    game_container& g = *w.game;
    map& m = w.m;
    std::srand(11);
    auto some_city = [&](int civ) -> city* {
        const auto& cities = w.civ(civ).cities;
        if (cities.empty())
            return nullptr;
        auto it = cities.begin();
        std::advance(it, std::rand() % int(cities.size()));
        return it->second;
    };
    std::set<int> outcomes;
    tess_test::captured_stream quiet(1);
    for (int step = 0; step < 600; ++step) {
        const int civ = std::rand() % 3, x = std::rand() % 40, y = std::rand() % 30;
        city* c = some_city(civ);
        switch (std::rand() % 10) {
        case 0:
        case 1:
            if (m.can_found_city_on(x, y))
                w.found(civ, x, y, 1 + std::rand() % 3);
            break;
        case 3:
            if (c && c->culture_level < 3)
                c->culture = 1000;
            break;
        case 2:
        case 4:
            if (c)
                g.capture_city(c->xpos, c->ypos, (civ + 1 + std::rand() % 2) % 3);
            break;
        case 5:
            if (c)
                c->stored_food = -1;
            break;
        case 6:
            m.set_terrain(x, y, std::rand() % 2 ? sea : grass);
            break;
        case 7:
            m.set_land_owner(std::rand() % 5 - 1, x, y); // 3 is outside the list
            break;
        case 8:
            m.set_land_owner(civ, x, y); // land that goes when the civilization ends
            g.check_civ_destroyed(civ);
            break;
        case 9:
            g.update_cities();
            break;
        }
        ASSERT_TRUE(tess_test::land_counts_match(m)) << "step " << step;
        ASSERT_EQ(g.dominating_civ(), scanned_domination(g)) << "step " << step;
        outcomes.insert(g.dominating_civ());
    }
    quiet.release();
    // The game went through both kinds of outcome.
    EXPECT_TRUE(outcomes.count(-1));
    EXPECT_GE(outcomes.size(), 2u);
}

} // namespace
