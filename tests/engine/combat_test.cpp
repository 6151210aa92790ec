// Combat: the city defence bonus, the odds with every bonus, and fights decided by rand.
#include "engine_world.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine_world;

namespace {

// Places units of two civilizations at war side by side and checks what the game says about them,
// first as odds and then as fought battles. The odds tests set up strengths, terrain, cities and
// bonuses, call combat_odds and compare the two squared strengths it writes to its last two
// arguments. The fight tests go on to combat, which draws from rand, so they seed the generator
// first and compare the printed line and the strengths left over. Each test gets a fresh world
// from the fixture, so changes to the rule tables do not leak into the next one.
class combat_test : public ::testing::Test {
protected:
    world w;
    combat_test() {
        w.land(2, 2, 20, 20);
        w.war(0, 1);
    }
};

// One row of the odds table. The last two numbers are the expected odds, which are squares of the
// strength after bonuses: warriors fight with 10, so a row without bonuses expects 100.
struct odds_case {
    const char* what;
    int attacker, defender;
    bool attacker_veteran, defender_veteran, fortified, river, city, walls;
    int attack, defence;
};

// Bonuses of different kinds multiply instead of adding up. Being fortified on a river turns 10
// into 25 (625), and walls double that to 50 (2500); a plain sum of the percentages would give 35
// and 1225. Unit bonuses work for both sides, as the two rows with pikemen show: 20 doubled is 40,
// squared 1600.
TEST_F(combat_test, odds_with_every_bonus) {
    const odds_case cases[] = {
        {"plain", warriors, warriors, false, false, false, false, false, false, 100, 100},
        {"class bonus", archers, warriors, false, false, false, false, false, false, 625, 100},
        {"class miss", archers, horsemen, false, false, false, false, false, false, 400, 400},
        {"attacker vs mounted", pikemen, horsemen, false, false, false, false, false, false, 1600,
         400},
        {"defender vs mounted", horsemen, pikemen, false, false, false, false, false, false, 400,
         1600},
        {"city bonus", catapult, warriors, false, false, false, false, true, false, 8100, 100},
        {"no city", catapult, warriors, false, false, false, false, false, false, 3600, 100},
        {"veterans", warriors, warriors, true, true, false, false, false, false, 225, 225},
        {"walls", warriors, warriors, false, false, false, false, true, true, 100, 400},
        {"fortified river walls", warriors, warriors, false, false, true, true, true, true, 100,
         2500},
        {"fortified river", warriors, warriors, false, false, true, true, false, false, 100, 625},
        {"defender of strength 0", warriors, settlers, true, true, true, true, true, true, 225, 0},
    };
    int x = 3;
    for (const odds_case& c : cases) {
        x += 3;
        const int ax = x, dx = x + 1, y = c.city ? 10 : 5;
        unit* a = w.place(0, c.attacker, ax, y);
        unit* d = w.place(1, c.defender, dx, y);
        a->veteran = c.attacker_veteran;
        d->veteran = c.defender_veteran;
        d->fortified = c.fortified;
        // The settlers row needs this to get odds at all, because combat_odds refuses a unit whose
        // current strength is 0. With 10 points it returns true and a defence of 0.
        if (d->max_strength() == 0)
            d->strength = 10; // strength of its own, but its type does not defend
        w.m.set_river(dx, y, c.river);
        if (c.city) {
            city* town = w.civ(1).found_city(dx, y);
            if (c.walls)
                town->built_improvements.insert(walls);
        }
        int attack = -1, defence = -1;
        EXPECT_TRUE(w.game->combat_odds(a, d, attack, defence)) << c.what;
        EXPECT_EQ(attack, c.attack) << c.what;
        EXPECT_EQ(defence, c.defence) << c.what;
    }
}

// The cut to a whole number comes before the square: 23 * 23 = 529, while squaring 23.75 first
// would give 564. The refusals that follow each break one condition: a target three tiles away, an
// attacker whose type has no strength, and then either side with no strength left.
TEST_F(combat_test, factors_truncate_toward_zero_and_fights_need_two_fighters) {
    unit* a = w.place(0, archers, 5, 5);
    unit* d = w.place(1, warriors, 6, 5);
    a->strength = 19; // 19 * 1.25 = 23.75
    int attack, defence;
    ASSERT_TRUE(w.game->combat_odds(a, d, attack, defence));
    EXPECT_EQ(attack, 23 * 23);
    unit* far = w.place(1, warriors, 8, 5);
    EXPECT_FALSE(w.game->combat_odds(a, far, attack, defence));
    // The settlers stand next to the defender, so distance is not the reason for this refusal.
    unit* s = w.place(0, settlers, 7, 6);
    EXPECT_FALSE(w.game->combat_odds(s, d, attack, defence));
    a->strength = 0;
    EXPECT_FALSE(w.game->combat_odds(a, d, attack, defence));
    a->strength = 20;
    d->strength = 0;
    EXPECT_FALSE(w.game->combat_odds(a, d, attack, defence));
}

// Bonuses of several buildings are not summed: 50 and 100 give 100. The search must not start from
// 0, or a city with only -50 and -20 would report 0 instead of -20. An id that the table lacks is
// skipped and does not count as a 0 either, so -50 beside it stays -50.
TEST_F(combat_test, city_defence_bonus_is_the_largest_known_one) {
    w.game->city_improvements[8] = city_improvement(8, "Moat");
    w.game->city_improvements[8].defense_bonus = 50;
    w.game->city_improvements[9] = city_improvement(9, "Open gates");
    w.game->city_improvements[9].defense_bonus = -50;
    w.game->city_improvements[10] = city_improvement(10, "Breached wall");
    w.game->city_improvements[10].defense_bonus = -20;
    struct bonus_case {
        const char* what;
        bool city;
        std::vector<unsigned int> built;
        int bonus;
    };
    const bonus_case cases[] = {
        {"no city", false, {}, 0},
        {"city without improvements", true, {}, 0},
        {"only positive", true, {8, unsigned(walls)}, 100},
        {"mixed", true, {8, 9}, 50},
        {"only negative", true, {9, 10}, -20},
        {"one negative", true, {9}, -50},
        {"missing from the table", true, {99}, 0},
        {"negative and missing", true, {9, 99}, -50},
    };
    int x = 3;
    for (const bonus_case& c : cases) {
        x += 3;
        unit* d = w.place(1, warriors, x, 5);
        if (c.city) {
            city* town = w.civ(1).found_city(x, 5);
            town->built_improvements.insert(c.built.begin(), c.built.end());
        }
        EXPECT_EQ(w.game->city_defence_bonus(d), c.bonus) << c.what;
    }
}

TEST_F(combat_test, negative_city_bonus_lowers_the_defence) {
    w.game->city_improvements[9] = city_improvement(9, "Open gates");
    unit* a = w.place(0, warriors, 5, 5);
    unit* d = w.place(1, warriors, 6, 5);
    w.civ(1).found_city(6, 5)->built_improvements.insert(9);
    // 10 * (bonus + 100) / 100, squared; below -100 the strength stays at nothing instead
    // of turning negative and coming back through the square.
    const struct {
        // Without the floor at zero, -300 would make the strength 10 * -200 / 100 = -20 and the
        // defence 400, better than having no building at all.
        int bonus, defence;
    } cases[] = {{-50, 25}, {-100, 0}, {-150, 0}, {-200, 0}, {-300, 0}};
    for (const auto& c : cases) {
        w.game->city_improvements[9].defense_bonus = c.bonus;
        int attack = -1, defence = -1;
        ASSERT_TRUE(w.game->combat_odds(a, d, attack, defence)) << c.bonus;
        EXPECT_EQ(attack, 100) << c.bonus;
        EXPECT_EQ(defence, c.defence) << c.bonus;
    }
}

TEST_F(combat_test, unit_bonus_below_minus_hundred_leaves_no_strength) {
    unit* a = w.place(0, archers, 5, 5);
    unit* d = w.place(1, warriors, 6, 5);
    // The same floor holds for unit bonuses on both sides. Archers at -150 would otherwise reach
    // 20 * -50 / 100 = -10 and odds of 100. The odds call still succeeds with 0 against 0.
    for (int amount : {-150, -300}) {
        w.game->unit_confs[archers].bonuses[0].bonus_amount = amount;
        w.game->unit_confs[warriors].bonuses[0] = unit_bonus{bonus_against_class, 8, amount};
        int attack = -1, defence = -1;
        ASSERT_TRUE(w.game->combat_odds(a, d, attack, defence)) << amount;
        EXPECT_EQ(attack, 0) << amount;
        EXPECT_EQ(defence, 0) << amount;
    }
}

TEST_F(combat_test, defender_of_strength_zero_dies_without_a_fight) {
    unit* a = w.place(0, warriors, 5, 5);
    unit* d = w.place(1, workers, 6, 5);
    d->strength = 10;
    // Notes the first number this seed gives, then seeds again. If combat drew a number, the
    // rand() after it would return the second one and the last check would fail.
    std::srand(1);
    const int next = std::rand();
    std::srand(1);
    tess_test::captured_stream out(1);
    w.game->combat(a, d);
    EXPECT_EQ(out.release(), "");
    EXPECT_EQ(d->strength, 0);
    EXPECT_EQ(a->strength, 10);
    EXPECT_EQ(std::rand(), next); // no random number drawn
}

// The first seed from 1 whose first rand() % modulus satisfies the test.
template <class Test> unsigned seed_where(unsigned modulus, Test test) {
    // There is no upper limit, so a condition that no remainder can meet would loop without end.
    // The generator has already moved on by one draw on return, so callers must seed again with
    // the result.
    for (unsigned s = 1;; ++s) {
        std::srand(s);
        if (test(unsigned(std::rand()) % modulus))
            return s;
    }
}

TEST_F(combat_test, winners_keep_a_share_that_grows_with_the_margin) {
    // Warriors against warriors: 100 vs 100, r in 0..199.
    struct fight_case {
        unsigned r_low, r_high;
        const char* ending;
    };
    // The modulus 200 is the sum of both odds, and a draw below the attacker's 100 lets it win.
    // The single values 0 and 100 pin the narrowest win of each side; for the ranges, the first
    // seed that lands inside decides which r is tested.
    const fight_case cases[] = {{0, 0, "attacker won\n"},
                                {40, 99, "attacker won\n"},
                                {100, 100, "defender won\n"},
                                {150, 199, "defender won\n"}};
    int y = 3;
    for (const fight_case& c : cases) {
        y += 2;
        unit* a = w.place(0, warriors, 5, y);
        unit* d = w.place(1, warriors, 6, y);
        const unsigned seed =
            seed_where(200, [&](unsigned r) { return r >= c.r_low && r <= c.r_high; });
        // Reads r and then rewinds to the same seed, so that combat meets the same r as its first
        // draw.
        std::srand(seed);
        const unsigned r = unsigned(std::rand()) % 200;
        std::srand(seed);
        tess_test::captured_stream out(1);
        w.game->combat(a, d);
        const std::string expected =
            "Combat on (6, " + std::to_string(y) + ") - chances: (100 vs 100 - 0.50) - " + c.ending;
        EXPECT_EQ(out.release(), expected);
        if (r < 100) {
            // The winner keeps (r + 1) / 100 of its 10 points, cut to a whole number but at least
            // 1: r = 0 gives 0 and is raised to 1, r = 40 gives 4, r = 99 gives all 10. The
            // defender's share works the same after taking off the attacker's 100.
            EXPECT_EQ(a->strength, std::max(1, int((r + 1) * 10 / 100))) << r;
            EXPECT_EQ(d->strength, 0);
        } else {
            EXPECT_EQ(a->strength, 0);
            EXPECT_EQ(d->strength, std::max(1, int((r - 100 + 1) * 10 / 100))) << r;
        }
    }
}

} // namespace
