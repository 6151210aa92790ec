// A short seeded game of two scripted civilizations that found cities, build, research,
// meet, go to war and fight; the outcome is checked and the game replays the same way.
#include "game_play.hpp"

#include "land_scan.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace game_play;

namespace {

int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

int messages_of(const civilization& c, msg_kind kind) {
    int n = 0;
    for (const msg& m : c.messages)
        n += m.msg_type == kind;
    return n;
}

TEST(game_play, a_seeded_game_of_two_civilizations) {
    world w;
    set_up(w, 5);
    tess_test::captured_stream out(1);
    play_rounds(*w.game, 40);
    const std::string log = out.release();
    const game_container& g = *w.game;
    const civilization& first = *g.civs[0];
    const civilization& second = *g.civs[1];

    EXPECT_EQ(g.round_number, 40);
    EXPECT_EQ(count_of(log, "Round: "), 40);
    EXPECT_EQ(g.winning_civ, -1);
    // Each founded its capital, which holds the palace and grew to size 5.
    for (const civilization* c : g.civs) {
        ASSERT_EQ(c->cities.size(), 1u);
        const city& capital = *c->cities.begin()->second;
        EXPECT_EQ(capital.city_size, 5);
        EXPECT_TRUE(capital.built_improvements.count(palace));
        EXPECT_EQ(messages_of(*c, msg_civ_discovery), 1); // they met
        EXPECT_EQ(c->get_relationship(1 - int(c->civ_id)), relationship_war);
    }
    EXPECT_TRUE(second.cities.begin()->second->built_improvements.count(walls));
    EXPECT_EQ(messages_of(second, msg_new_city_improv), 1);
    // Research: three advances for the first (taxes 5/5), two for the second (6/4).
    EXPECT_EQ(first.researched_advances, (std::set<unsigned>{bronze, mysticism, navigation}));
    EXPECT_EQ(second.researched_advances, (std::set<unsigned>{bronze, mysticism}));
    EXPECT_TRUE(first.sea_advance);
    // Fifteen fights; the catapults of the first against the warriors of the second.
    EXPECT_EQ(count_of(log, "Combat on"), 15);
    EXPECT_EQ(count_of(log, "attacker won\n"), 9);
    EXPECT_EQ(count_of(log, "defender won\n"), 6);
    EXPECT_EQ(first.built_units.at(catapult), 4);
    EXPECT_EQ(first.lost_units.at(catapult), 3);
    EXPECT_EQ(second.built_units.at(warriors), 17);
    EXPECT_EQ(second.lost_units.at(warriors), 10);
    EXPECT_EQ(first.units.size(), 2u);
    EXPECT_EQ(second.units.size(), 7u);
    EXPECT_EQ(first.points, second.points);
    EXPECT_TRUE(tess_test::land_counts_match(w.m));

    // The same seed plays the same game.
    const std::string end = digest(g);
    world again;
    set_up(again, 5);
    tess_test::captured_stream quiet(1);
    play_rounds(*again.game, 40);
    quiet.release();
    EXPECT_EQ(digest(*again.game), end);
}

} // namespace
