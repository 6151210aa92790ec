// One-step movement: plain moves, refusals, attacks and their outcomes, captures,
// boarding, landing cargo and waking it.
#include "engine/action_listener.hpp"
#include "engine_world.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace engine_world;

namespace {

struct recorder : action_listener {
    std::vector<visible_move_action> seen;
    void handle_action(const visible_move_action& a) override { seen.push_back(a); }
};

class movement_test : public ::testing::Test {
protected:
    world w;
    recorder heard;
    movement_test() {
        w.land(2, 2, 20, 20);
        w.game->add_action_listener(&heard);
    }
    bool on_tile(const unit* u, int x, int y) {
        for (const unit* v : w.m.units_on_spot(x, y))
            if (v == u)
                return true;
        return false;
    }
};

TEST_F(movement_test, plain_move_spends_a_point_and_meets_neighbours) {
    unit* u = w.place(0, warriors, 5, 5);
    w.place(1, warriors, 8, 5);
    EXPECT_FALSE(w.game->try_move_unit(u, 2, 0)); // more than one tile
    EXPECT_TRUE(w.game->try_move_unit(u, 1, 0));
    EXPECT_EQ(u->xpos, 6);
    EXPECT_EQ(u->moves, 0);
    EXPECT_TRUE(on_tile(u, 6, 5));
    ASSERT_EQ(heard.seen.size(), 1u);
    EXPECT_EQ(heard.seen[0].outcome, move_outcome_plain);
    EXPECT_FALSE(w.game->try_move_unit(u, 1, 0)); // no moves left
    u->moves = 1;
    EXPECT_TRUE(w.game->try_move_unit(u, 1, 0)); // now next to the other civilization
    EXPECT_EQ(w.civ(0).get_relationship(1), relationship_peace);
    EXPECT_EQ(w.civ(1).get_relationship(0), relationship_peace);
    // Into water, or onto a foreign unit at peace: refused and nothing spent.
    u->moves = 1;
    EXPECT_FALSE(w.game->try_move_unit(u, 1, 0));
    EXPECT_EQ(u->moves, 1);
    unit* coast = w.place(0, warriors, 2, 5);
    EXPECT_FALSE(w.game->try_move_unit(coast, -1, 0));
}

TEST_F(movement_test, attack_kills_the_defender_and_moves_in) {
    w.war(0, 1);
    unit* a = w.place(0, catapult, 5, 5);
    unit* d = w.place(1, settlers, 6, 5); // strength 0: dies without a fight
    tess_test::captured_stream out(1);
    EXPECT_TRUE(w.game->try_move_unit(a, 1, 0));
    EXPECT_EQ(out.release(), "");
    EXPECT_EQ(a->xpos, 6);
    EXPECT_TRUE(w.civ(1).units.empty());
    ASSERT_EQ(heard.seen.size(), 2u);
    EXPECT_EQ(heard.seen[0].outcome, move_outcome_won);
    EXPECT_EQ(heard.seen[0].opponent, d);
    EXPECT_EQ(heard.seen[1].outcome, move_outcome_plain);
}

TEST_F(movement_test, attacks_need_war_a_free_attacker_and_strength) {
    unit* a = w.place(0, warriors, 5, 5);
    w.place(1, warriors, 6, 5);
    w.peace(0, 1);
    EXPECT_FALSE(w.game->try_move_unit(a, 1, 0));
    w.war(0, 1);
    unit* s = w.place(0, settlers, 5, 6);
    EXPECT_FALSE(w.game->try_move_unit(s, 1, -1)); // a settler cannot attack
    EXPECT_EQ(w.civ(1).units.size(), 1u);
}

TEST_F(movement_test, losing_attacker_is_removed_and_a_second_defender_blocks) {
    w.war(0, 1);
    unit* a = w.place(0, warriors, 5, 5);
    unit* d = w.place(1, catapult, 6, 5);
    std::srand(3);
    tess_test::captured_stream out(1);
    // Catapult 60 vs warriors 10: 100 against 3600, the attacker wins with r < 100.
    bool attacker_wins = unsigned(std::rand()) % 3700u < 100u;
    std::srand(3);
    EXPECT_TRUE(w.game->try_move_unit(a, 1, 0));
    std::string line = out.release();
    EXPECT_NE(line.find("Combat on (6, 5) - chances: (100 vs 3600 - 0.03) - "), std::string::npos);
    ASSERT_FALSE(attacker_wins) << "pick a seed where the defender wins";
    EXPECT_NE(line.find("defender won\n"), std::string::npos);
    EXPECT_TRUE(w.civ(0).units.empty());
    EXPECT_EQ(heard.seen.back().outcome, move_outcome_lost);
    EXPECT_EQ(heard.seen.back().opponent, d);

    // Two defenders: the first dies (a settler), the second keeps the tile; the attack
    // still costs the movement point.
    unit* b = w.place(0, archers, 10, 10);
    w.place(1, settlers, 11, 10);
    w.place(1, workers, 11, 10);
    EXPECT_TRUE(w.game->try_move_unit(b, 1, 0));
    EXPECT_EQ(b->xpos, 10);
    EXPECT_EQ(b->moves, 0);
    EXPECT_EQ(w.m.units_on_spot(11, 10).size(), 1u);
}

TEST_F(movement_test, killing_the_last_defender_captures_the_city) {
    w.war(0, 1);
    city* c = w.found(1, 10, 10, 3);
    c->built_improvements.insert(palace);
    c->stored_food = 7;
    w.found(1, 16, 16); // the civilization lives on in its second city
    w.place(1, settlers, 10, 10);
    w.place(1, warriors, 14, 14);
    unit* a = w.place(0, horsemen, 9, 10);
    EXPECT_TRUE(w.game->try_move_unit(a, 1, 0));
    EXPECT_EQ(a->xpos, 10); // two moves: it enters the city it took
    EXPECT_EQ(c->civ_id, 0);
    EXPECT_EQ(c->city_size, 2);
    EXPECT_EQ(c->stored_food, 0);
    EXPECT_EQ(c->built_improvements.count(palace), 0u);
    EXPECT_EQ(w.civ(0).cities.size(), 1u);
    EXPECT_EQ(w.civ(1).cities.size(), 1u);
    EXPECT_EQ(w.m.get_land_owner(10, 10), 0);
    EXPECT_EQ(w.civ(1).units.size(), 1u);

    // Walking into the empty size-1 city destroys it, and without cities or settlers the
    // civilization loses its last unit and its land.
    unit* b = w.place(0, warriors, 15, 16);
    EXPECT_TRUE(w.game->try_move_unit(b, 1, 0));
    EXPECT_EQ(w.m.city_on_spot(16, 16), nullptr);
    EXPECT_EQ(b->xpos, 16);
    EXPECT_TRUE(w.civ(1).eliminated());
    EXPECT_TRUE(w.m.units_on_spot(14, 14).empty());
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 30; ++y)
            EXPECT_NE(w.m.get_land_owner(x, y), 1);
}

TEST_F(movement_test, land_unit_boards_a_transport_with_room) {
    unit* ship = w.place(0, galley, 1, 5);
    w.m.set_terrain(1, 5, sea);
    unit* a = w.place(0, warriors, 2, 5);
    unit* b = w.place(0, warriors, 2, 6);
    unit* c = w.place(0, warriors, 2, 4);
    EXPECT_TRUE(w.game->can_load_at(a, 1, 5));
    EXPECT_TRUE(w.game->try_move_unit(a, -1, 0));
    EXPECT_EQ(a->carrying_unit, ship);
    EXPECT_TRUE(a->sentried);
    EXPECT_EQ(a->moves, 0);
    EXPECT_FALSE(on_tile(a, 2, 5));
    EXPECT_FALSE(on_tile(a, 1, 5));
    EXPECT_EQ(a->xpos, 1);
    EXPECT_TRUE(w.game->try_move_unit(b, -1, -1));
    EXPECT_FALSE(w.game->try_move_unit(c, -1, 1)); // full
    EXPECT_FALSE(w.game->can_load_at(ship, 1, 5)); // ships do not board
    EXPECT_EQ(ship->carried_units.size(), 2u);

    // The transport moves with its cargo, and a step to land lands the first cargo unit.
    w.m.set_terrain(1, 4, sea);
    EXPECT_TRUE(w.game->try_move_unit(ship, 0, -1));
    EXPECT_EQ(a->ypos, 4);
    a->moves = 1;
    EXPECT_TRUE(w.game->try_move_unit(ship, 1, 0));
    EXPECT_EQ(ship->xpos, 1);
    EXPECT_FALSE(a->is_carried());
    EXPECT_EQ(a->xpos, 2);
    EXPECT_TRUE(on_tile(a, 2, 4));
    EXPECT_EQ(ship->carried_units.size(), 1u);
    EXPECT_FALSE(w.game->try_move_unit(ship, 1, 0)); // b has no moves left
}

TEST_F(movement_test, wake_cargo_and_load_in_place) {
    w.m.set_terrain(1, 5, sea);
    unit* ship = w.place(0, galley, 1, 5);
    EXPECT_FALSE(w.game->wake_cargo(ship));
    unit* a = w.place(0, warriors, 2, 5);
    ASSERT_TRUE(w.game->try_move_unit(a, -1, 0));
    EXPECT_TRUE(w.game->wake_cargo(ship));
    EXPECT_FALSE(a->sentried);
    EXPECT_TRUE(a->is_carried()); // cargo leaves only when it moves
    // Boarding a ship in its own port.
    w.found(0, 4, 4);
    unit* port_ship = w.place(0, galley, 4, 4);
    unit* d = w.place(0, warriors, 4, 4);
    EXPECT_TRUE(w.game->can_load_at(d, 4, 4));
    w.game->load_at(d, 4, 4);
    EXPECT_EQ(d->carrying_unit, port_ship);
}

} // namespace
