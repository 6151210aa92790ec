// The game state: construction, civilizations, forecasts, observers, diplomacy and
// governments.
#include "engine/game_container.hpp"

#include "../world/small_rules.hpp"
#include "engine/action_listener.hpp"
#include "engine/civilization.hpp"
#include "engine/diplomat.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace small_rules;

namespace {

// Exercises the game state through its public calls and reads the results back from the game, its
// civilizations and their messages. The fixture builds a game of two civilizations on a map whose
// upper half is grass; the game holds plain pointers to civilizations that the fixture owns. A
// listener that counts calls and a diplomat with a fixed answer stand at the points where the game
// calls out. Tests often set the game's fields directly to reach a state without playing rounds.
struct counting_listener : action_listener {
    int calls = 0;
    void handle_action(const visible_move_action&) override { calls++; }
};

struct fixed_diplomat : diplomat {
    bool answer;
    int asked_by = -1;
    explicit fixed_diplomat(bool a) : answer(a) {}
    bool peace_suggested(int civ_id) override {
        asked_by = civ_id;
        return answer;
    }
};

class game_container_test : public ::testing::Test {
protected:
    // Declared before the civilizations and the game, which both receive its address, so it is
    // destroyed after them.
    map m{40, 40, terrain(), resources()};
    std::vector<std::string> names{"Alpha", "Beta"};
    std::vector<std::unique_ptr<civilization>> owned; // the creator deletes civilizations
    std::unique_ptr<game_container> game;

    game_container_test() {
        city_improvement_map improvements;
        improvements[1].cost = 30;
        government_map governments;
        governments[1] = government(1, "Despotism");
        governments[anarchy_government_id] = government(anarchy_government_id, "Anarchy");
        advance_map advances;
        // The numbers are the road moves, the food per citizen, the anarchy period and the round
        // limit.
        game = std::make_unique<game_container>(unit_types(), advances, improvements, governments,
                                                &m, 3, 2, 1, 300);
        for (int x = 0; x < 40; x++)
            for (int y = 0; y < 20; y++)
                m.set_terrain(x, y, grass);
        for (unsigned int id = 0; id < 2; id++)
            add_civ(id);
    }
    civilization* add_civ(unsigned int id) {
        // The improvements and the government are taken from the game's own tables, since the
        // tables local to the constructor are gone when the tests run. This also lets a test
        // compare a civilization's government by address.
        owned.push_back(std::make_unique<civilization>("Civ", id, color(), &m, names.cbegin(),
                                                       names.cend(), &game->city_improvements,
                                                       &game->governments[1], false));
        game->add_civilization(owned.back().get());
        return owned.back().get();
    }
    civilization& civ(int i) { return *game->civs[std::size_t(i)]; }
};

TEST_F(game_container_test, construction_copies_tables_and_starts_at_round_zero) {
    EXPECT_EQ(game->get_round_number(), 0);
    EXPECT_EQ(game->get_road_moves(), 3);
    EXPECT_EQ(game->get_food_per_citizen(), 2);
    EXPECT_EQ(game->get_round_limit(), 300);
    EXPECT_EQ(game->get_winning_civ(), -1);
    EXPECT_EQ(game->get_victory_type(), 0);
    EXPECT_EQ(game->get_map(), &m);
    EXPECT_EQ(game->get_unit_configuration(trireme)->unit_name, "Trireme");
    EXPECT_EQ(game->get_unit_configuration(42), nullptr);
    EXPECT_FALSE(game->game_over());

    game_container loaded;
    EXPECT_EQ(loaded.road_moves, 1337);
    EXPECT_EQ(loaded.food_per_citizen, 1337);
    EXPECT_EQ(loaded.winning_civ, -1);
    EXPECT_EQ(loaded.current_civ_id(), -1);
    EXPECT_EQ(loaded.get_map(), nullptr);
    EXPECT_TRUE(loaded.game_over()); // round 0 of a limit of 0
}

TEST_F(game_container_test, adding_a_civilization_makes_the_first_current_and_refreshes) {
    // Set away from the first civilization so that the reset to 0 made by adding a third one can
    // be seen.
    game->current_civ = 1;
    EXPECT_EQ(game->current_civ_id(), 1);
    unit* u = civ(0).add_unit(warrior, 5, 5, game->get_unit_configuration(warrior), 3);
    add_civ(2);
    EXPECT_EQ(game->current_civ, 0u);
    EXPECT_EQ(game->current_civ_id(), 0);
    EXPECT_EQ(u->num_moves(), 1);
    // One past the last index, so there is no current civilization and the id is -1 instead of a
    // read beyond the list.
    game->current_civ = game->civs.size();
    EXPECT_EQ(game->current_civ_id(), -1);
    EXPECT_EQ(game->civ_at(3), nullptr);
    EXPECT_EQ(game->civ_at(-1), nullptr);
}

TEST_F(game_container_test, game_over_by_winner_or_round_limit) {
    game->round_number = 299;
    EXPECT_FALSE(game->game_over());
    // The limit is reached at 300 itself, not after it; below it only a winner ends the game.
    game->round_number = 300;
    EXPECT_TRUE(game->game_over());
    game->round_number = 5;
    game->winning_civ = 0;
    EXPECT_TRUE(game->game_over());
}

TEST_F(game_container_test, growth_forecast_never_divides_by_zero) {
    city* c = civ(0).found_city(10, 10);
    c->free_all_workers(); // the city tile alone: 3 food
    struct case_ {
        const char* what;
        int food_per_citizen, stored, expected;
    };
    // At size 1 the surplus is 3 food less one citizen's share, and the box holds 10. With a share
    // of 0 and 2 stored, 8 are missing at 3 a round, which rounds up to 3 turns. A full or
    // overfull box still takes 1 turn, and without a surplus the answer is 0, meaning no growth.
    const case_ cases[] = {
        {"surplus 1, 10 missing", 2, 0, 10},
        {"surplus 1, box full", 2, 10, 1},
        {"surplus 1, box over full", 2, 14, 1},
        {"surplus 3, 8 missing", 0, 2, 3},
        {"surplus 0", 3, 0, 0},
        {"starving", 4, 5, 0},
    };
    for (const case_& cs : cases) {
        game->food_per_citizen = cs.food_per_citizen;
        c->stored_food = cs.stored;
        EXPECT_EQ(game->city_growth_turns(*c), cs.expected) << cs.what;
    }
    city stray("Stray", 0, 0, 7, 1); // an owner the game does not have
    EXPECT_EQ(game->city_growth_turns(stray), 0);
}

TEST_F(game_container_test, production_forecasts_round_up_and_refuse_unknown_items) {
    city* c = civ(0).found_city(10, 10); // 1 shield from the city tile
    m.set_terrain(11, 10, plains);
    civ(0).assign_workers(*c); // the plains tile adds a shield: 2 a round
    unit_configuration costly;
    costly.production_cost = 5;
    city_production cp;
    struct case_ {
        bool is_unit;
        int id, stored, expected;
    };
    // Ids that the tables lack give 0. Improvement 1 costs 30, so at 2 shields a round it takes 15
    // turns, and with 29 stored the last shield still takes 1.
    const case_ cases[] = {
        {true, -1, 0, 0},  {true, 42, 0, 0},  {false, 9, 0, 0},
        {false, 1, 0, 15}, {false, 1, 29, 1}, {true, warrior, 0, 1},
    };
    for (const case_& cs : cases) {
        if (cs.is_unit)
            cp.set_unit_production(cs.id);
        else
            cp.set_improvement_production(cs.id);
        c->stored_prod = cs.stored;
        EXPECT_EQ(game->city_production_turns(*c, cp), cs.expected) << cs.id;
    }
    c->stored_prod = 0;
    // 5 shields at 2 a round are 2.5 rounds, rounded up to 3.
    EXPECT_EQ(game->city_production_turns(*c, costly), 3);
    // Emptied directly because freeing the workers would leave the city tile at work with its
    // shield.
    c->worked_tiles.clear(); // no shields at all
    EXPECT_EQ(game->city_production_turns(*c, costly), 0);
}

TEST_F(game_container_test, listeners_are_told_in_order_and_removed_everywhere) {
    counting_listener a, b;
    game->add_action_listener(&a);
    game->add_action_listener(&b);
    game->add_action_listener(&a);
    visible_move_action move(nullptr, 1, 0, move_outcome_plain, nullptr);
    game->broadcast_action(move);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 1);
    // The listener was added twice and so was called twice; one removal takes out both entries,
    // and its count stays at 2 while the other listener's goes on to 2.
    game->remove_action_listener(&a);
    game->broadcast_action(move);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 2);
    EXPECT_EQ(game->action_listeners.size(), 1u);
}

TEST_F(game_container_test, peace_needs_a_willing_diplomat) {
    game->declare_war(0, 1);
    EXPECT_TRUE(game->at_war(0, 1));
    EXPECT_TRUE(game->at_war(1, 0));
    EXPECT_FALSE(game->suggest_peace(0, 1)); // no diplomat
    fixed_diplomat no(false), yes(true);
    game->add_diplomat(1, &no);
    EXPECT_FALSE(game->suggest_peace(0, 1));
    // The diplomat asked is the one of the second civilization, and it is told the id of the side
    // that suggests peace.
    EXPECT_EQ(no.asked_by, 0);
    game->add_diplomat(1, &yes); // replaces
    EXPECT_TRUE(game->suggest_peace(0, 1));
    EXPECT_FALSE(game->at_war(0, 1));
    EXPECT_EQ(civ(1).get_relationship(0), relationship_peace);
}

TEST_F(game_container_test, war_and_peace_message_each_side_only_on_change) {
    game->declare_war(0, 1);
    game->declare_war(0, 1);
    game->declare_war(0, 0); // with itself: nothing
    game->declare_war(0, 9); // no such civilization on the other side
    // One message for the war with 1 and one for the war with 9, which is recorded on this side
    // although 9 does not exist. The repeated declaration and the one against itself add none.
    EXPECT_EQ(civ(0).messages.size(), 2u);
    EXPECT_EQ(civ(1).messages.size(), 1u);
    EXPECT_EQ(civ(1).messages.back().msg_type, msg_new_relationship);
    // The message names the other side, here civilization 0.
    EXPECT_EQ(civ(1).messages.back().data1, 0);
    game->make_peace(1, 0);
    EXPECT_EQ(civ(0).get_relationship(1), relationship_peace);
    // An id without a civilization counts as not at war.
    EXPECT_FALSE(game->at_war(5, 0));
}

TEST_F(game_container_test, governments_change_only_to_known_ones) {
    game->set_government(&civ(0), 7);
    // Government 7 is not in the table, so the pointer stays where it was.
    EXPECT_EQ(civ(0).gov, &game->governments[1]);
    game->start_revolution(&civ(0));
    EXPECT_EQ(civ(0).gov, &game->governments[anarchy_government_id]);
    EXPECT_EQ(civ(0).anarchy_turns, 1);
    EXPECT_TRUE(civ(0).messages.empty());

    // With no turns to wait, the revolution reports the end of anarchy within the same call. With
    // a period of 1, as above, it only starts the countdown and sends no message.
    game->anarchy_period = 0;
    game->start_revolution(&civ(1));
    ASSERT_EQ(civ(1).messages.size(), 1u);
    EXPECT_EQ(civ(1).messages.front().msg_type, msg_anarchy_over);
    EXPECT_EQ(civ(1).anarchy_turns, 0);
}

} // namespace
