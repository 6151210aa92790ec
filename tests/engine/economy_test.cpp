// A civilization's economy: city gold and science, upkeep, rates, the round update with
// anarchy, production, disbanding and research, building requirements and city conflicts.
#include "engine_world.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <string>

using namespace engine_world;

namespace {

// Drives one civilization with a single city through its economic rules and checks the numbers and
// messages that come out. Tests set rates, stores, buildings or tiles directly, then either call
// one rule or play a whole round through run_round. A round leaves its traces in the gold, the
// city's stores, the unit list and the message list, which is where the checks look. The expected
// values rest on the small rule tables of engine_world, so a changed cost or yield there shifts
// results here.
class economy_test : public ::testing::Test {
protected:
    world w;
    // Must stay below w: members are initialised in the order of declaration, and this reference
    // points into the world.
    civilization& civ = w.civ(0);
    city* town = nullptr;
    economy_test() {
        w.land(2, 2, 20, 20);
        town = w.found(0, 10, 10);
    }
    // Works the centre and five grassland tiles: trade 2 + 5 = 7.
    void work_seven_trade() {
        // Sets the tile list by hand on a city of size 1. The yields follow this list and not the
        // city size, which is why six tiles count in full.
        town->worked_tiles = {coord(0, 0), coord(1, 0),  coord(-1, 0),
                              coord(0, 1), coord(0, -1), coord(1, 1)};
        town->idle_citizens = 0;
    }
    // Plays the round of this civilization alone, with the same 3 and 2 that world passes to the
    // game container.
    void run_round() { civ.increment_resources(w.game->unit_confs, w.game->advances, 3, 2); }
    // The list is not cleared between rounds, so this is the total since the test began and
    // expected counts grow from round to round.
    int count_messages(msg_kind kind) const {
        int n = 0;
        for (const msg& m : civ.messages)
            n += m.msg_type == kind;
        return n;
    }
};

TEST_F(economy_test, gold_and_science_use_single_precision_shares_and_base_bonuses) {
    work_seven_trade();
    int food, shields, trade;
    civ.city_yields(*town, food, shields, trade);
    // The table below is worked out from a trade of 7, so the test stops here if the yields
    // differ.
    ASSERT_EQ(trade, 7);
    struct rate_case {
        int tax, sci;
        std::vector<unsigned> built;
        int gold, science;
    };
    const rate_case cases[] = {
        {3, 7, {}, 2, 4},        // 2.1 and 4.9 truncate
        {3, 7, {market}, 3, 4},  // + trunc(1.05 + 2)
        {3, 7, {library}, 2, 6}, // + trunc(2.45 + 4)
        {3, 7, {market, library}, 3, 6},
        {0, 7, {market}, 0, 4},              // no tax: no tax bonus
        {5, 5, {market, library, 99}, 4, 4}, // 3.5 -> 3, + trunc(1.75 + 3)
    };
    for (const rate_case& c : cases) {
        civ.tax_rate = c.tax;
        civ.science_rate = c.sci;
        town->built_improvements.clear();
        town->built_improvements.insert(c.built.begin(), c.built.end());
        int gold, science;
        // The base share is cut to a whole number first, then each building adds its percentage of
        // the uncut share and the result is cut again. With 3 of 10 as tax, 7 * 0.3 = 2.1 gives 2,
        // and the market makes it 1.05 + 2 = 3.05, so 3. Improvement 99 is not in the table and
        // adds nothing.
        civ.city_gold_and_science(*town, gold, science);
        EXPECT_EQ(gold, c.gold) << c.tax << "/" << c.sci << " with " << c.built.size();
        EXPECT_EQ(science, c.science) << c.tax << "/" << c.sci << " with " << c.built.size();
    }
    // Two tax buildings each add half of the base share.
    w.game->city_improvements[8] = city_improvement(8, "Bank");
    w.game->city_improvements[8].tax_bonus = 50;
    civ.tax_rate = 3;
    town->built_improvements = {market, 8};
    int gold, science;
    civ.city_gold_and_science(*town, gold, science);
    EXPECT_EQ(gold, 4);
    // With a single city, the income of the civilization equals the gold of that city.
    civ.update_incomes();
    EXPECT_EQ(civ.gold_income, 4);
}

TEST_F(economy_test, rates_add_up_to_ten_at_most) {
    struct case_ {
        unsigned tax, sci;
        bool ok;
    };
    // The last pair guards the sum against overflow: UINT_MAX + 2 wraps round to 1 in unsigned
    // arithmetic and would pass a plain comparison with ten. A sum below ten, such as 3 + 3, is
    // accepted.
    for (const case_& c : {case_{6, 5, false}, case_{6, 4, true}, case_{3, 3, true},
                           case_{11, 0, false}, case_{UINT_MAX, 2, false}}) {
        // Starting each case from 5 and 5 shows that a refused call leaves both rates alone, not
        // just the one that was too high.
        civ.tax_rate = 5;
        civ.science_rate = 5;
        EXPECT_EQ(civ.set_rates(c.tax, c.sci), c.ok) << c.tax << "+" << c.sci;
        EXPECT_EQ(civ.tax_rate, c.ok ? int(c.tax) : 5);
        EXPECT_EQ(civ.science_rate, c.ok ? int(c.sci) : 5);
    }
}

TEST_F(economy_test, military_units_beyond_the_free_ones_cost_upkeep) {
    // Despotism: one free unit plus one per city, 1 gold for each further military unit.
    for (int i = 0; i < 4; ++i)
        w.place(0, warriors, 12, 12);
    // Settlers and workers do not count as military. Four warriors less the two free units, one
    // flat and one for the city, leave 2 gold.
    w.place(0, settlers, 12, 12);
    w.place(0, workers, 12, 12);
    civ.update_military_expenses();
    EXPECT_EQ(civ.military_expenses, 2);
}

TEST_F(economy_test, anarchy_stops_everything_until_its_last_round) {
    civ.anarchy_turns = 2;
    civ.gold = 7;
    town->stored_food = 3;
    run_round();
    EXPECT_EQ(civ.anarchy_turns, 1);
    EXPECT_EQ(count_messages(msg_anarchy_over), 0);
    // The round that brings the counter to 0 posts the message but is itself still lost: gold,
    // food and production stay as they were. Work resumes only in the round after it.
    run_round();
    EXPECT_EQ(civ.anarchy_turns, 0);
    EXPECT_EQ(count_messages(msg_anarchy_over), 1);
    EXPECT_EQ(civ.gold, 7);
    EXPECT_EQ(town->stored_food, 3);
    EXPECT_EQ(town->stored_prod, 0);
    EXPECT_TRUE(civ.researched_advances.empty());
    run_round();
    EXPECT_NE(town->stored_prod, 0);
}

TEST_F(economy_test, units_cost_population_and_barracks_make_veterans) {
    town->production.set_unit_production(settlers);
    town->stored_prod = 100;
    run_round(); // size 1: a unit that costs a citizen waits
    EXPECT_TRUE(civ.units.empty());
    EXPECT_EQ(town->city_size, 1);
    // Read after the waiting round, because that round still added its shields to the store.
    const int saved = town->stored_prod;
    town->increment_city_size();
    town->built_improvements.insert(barracks);
    int food, shields, trade;
    // Taken before the round, since the settlers remove a citizen during it and the sum below
    // needs the yields the round starts with.
    civ.city_yields(*town, food, shields, trade);
    run_round();
    ASSERT_EQ(civ.units.size(), 1u);
    const unit* u = civ.units.begin()->second;
    EXPECT_EQ(u->uconf_id, settlers);
    EXPECT_TRUE(u->veteran);
    EXPECT_EQ(u->xpos, 10);
    EXPECT_EQ(town->city_size, 1);
    EXPECT_EQ(town->stored_prod, saved + shields - 30);
    // A finished unit stays selected and would be built again, while a finished improvement resets
    // the selection to -1.
    EXPECT_EQ(town->production.current_production_id, int(settlers)); // still selected
    ASSERT_EQ(count_messages(msg_new_unit), 1);
    const msg& m = civ.messages.back();
    // The new unit message carries the city, the unit type and the id of the unit, in this order.
    EXPECT_EQ(m.data1, town->city_id);
    EXPECT_EQ(m.data2, int(settlers));
    EXPECT_EQ(m.data3, u->unit_id);
}

TEST_F(economy_test, improvements_are_built_once_and_a_new_palace_moves) {
    city* other = w.found(0, 14, 14);
    other->built_improvements.insert(palace);
    town->production.set_improvement_production(palace);
    town->stored_prod = 60;
    run_round();
    EXPECT_TRUE(town->built_improvements.count(palace));
    EXPECT_FALSE(other->built_improvements.count(palace));
    EXPECT_EQ(town->production.current_production_id, -1);
    EXPECT_EQ(count_messages(msg_new_city_improv), 1);
    // The palace costs 50, so 10 remain plus the shields of the round. The bound of 20 holds as
    // long as the town makes fewer than 10 shields.
    EXPECT_LT(town->stored_prod, 60 - 50 + 10);
    // Already there: the message again, nothing paid.
    town->production.set_improvement_production(palace);
    town->stored_prod = 60;
    run_round();
    EXPECT_EQ(count_messages(msg_new_city_improv), 2);
    EXPECT_GT(town->stored_prod, 60);
    EXPECT_EQ(town->production.current_production_id, -1);
    // Culture from the buildings, every round.
    town->built_improvements = {library, market, 99};
    // The library gives 2 and the market 1, and the unknown 99 adds nothing, so a round is worth
    // 3.
    const int culture = town->culture;
    run_round();
    EXPECT_EQ(town->culture, culture + 3);
}

TEST_F(economy_test, debt_disbands_military_units_one_by_one) {
    // Without a city there is no income, and only the one flat free unit of despotism is left.
    civ.remove_city(town, true);
    civ.cities.clear();
    unit* a = w.place(0, warriors, 5, 5);
    w.place(0, archers, 6, 5);
    w.place(0, settlers, 7, 5);
    (void)a;
    civ.gold = -4; // one free unit: the second warrior costs 1, so -5 after upkeep
    run_round();
    EXPECT_EQ(count_messages(msg_unit_disbanded), 2);
    EXPECT_EQ(civ.gold, -3); // each refunds 1; the settlers are never disbanded
    ASSERT_EQ(civ.units.size(), 1u);
    EXPECT_EQ(civ.units.begin()->second->uconf_id, settlers);

    // The other way for disbanding to end: here a single refund lifts the gold from -1 to 0, which
    // is enough, and the second warrior survives. Above, it ended because no military unit was
    // left, with the gold still negative.
    world v;
    v.land(2, 2, 20, 20);
    v.place(0, warriors, 5, 5);
    v.place(0, warriors, 6, 5);
    v.civ(0).gold = 0; // -1 after upkeep: one unit goes
    v.civ(0).increment_resources(v.game->unit_confs, v.game->advances, 3, 2);
    EXPECT_EQ(v.civ(0).gold, 0);
    EXPECT_EQ(v.civ(0).units.size(), 1u);
}

TEST_F(economy_test, research_starts_with_the_advance_zero_message_and_follows_prerequisites) {
    civ.set_rates(0, 10);
    run_round();
    ASSERT_EQ(count_messages(msg_new_advance), 1);
    EXPECT_EQ(civ.messages.back().msg_type, msg_new_advance);
    EXPECT_EQ(civ.messages.back().data1, 0);
    EXPECT_EQ(civ.research_goal, unsigned(bronze));
    EXPECT_FALSE(civ.sea_advance);

    // Income and rates are set to zero so that the round adds nothing to the 19 and the comparison
    // with the cost of 20 is exact.
    civ.science = 19;
    civ.science_income = 0;
    civ.set_rates(0, 0);
    run_round(); // 19 < 20: no advance, the goal stays
    EXPECT_EQ(civ.research_goal, unsigned(bronze));
    civ.science = 20;
    run_round();
    EXPECT_TRUE(civ.has_advance(bronze));
    EXPECT_EQ(civ.science, 0);
    EXPECT_EQ(civ.messages.back().data1, int(bronze));
    // The next goal goes by id and not by price: mysticism costs 30 and iron working only 25, and
    // both can be researched at this point.
    EXPECT_EQ(civ.research_goal, unsigned(mysticism));
    EXPECT_FALSE(civ.can_research(w.game->advances.at(navigation)));
    civ.researched_advances.insert(mysticism);
    EXPECT_TRUE(civ.can_research(w.game->advances.at(navigation)));
    EXPECT_FALSE(civ.can_research(w.game->advances.at(bronze)));
    // Mysticism was inserted by hand while it was still the goal, so the goal is moved on by hand
    // as well.
    civ.research_goal = navigation;
    civ.science = 40;
    run_round();
    EXPECT_TRUE(civ.sea_advance); // the carrack needs navigation
    EXPECT_EQ(civ.research_goal, unsigned(iron_working));
    civ.researched_advances.insert(iron_working);
    civ.choose_research_goal(w.game->advances);
    EXPECT_EQ(civ.research_goal, 0u); // nothing left
}

TEST_F(economy_test, requirements_for_units_and_improvements) {
    // Advance 0 stands for no requirement and counts as known, so types without a needed advance
    // can be built from the start.
    EXPECT_TRUE(civ.has_advance(0));
    EXPECT_FALSE(civ.has_advance(mysticism));
    const city_improvement& t = w.game->city_improvements.at(temple);
    EXPECT_FALSE(civ.can_build_improvement(t, *town));
    civ.researched_advances.insert(mysticism);
    EXPECT_TRUE(civ.can_build_improvement(t, *town));
    town->built_improvements.insert(temple);
    EXPECT_FALSE(civ.can_build_improvement(t, *town));

    const unit_configuration_map& types = w.game->unit_confs;
    EXPECT_TRUE(civ.can_build_unit(types.at(warriors), *town));
    EXPECT_FALSE(civ.can_build_unit(types.at(galley), *town)); // inland
    EXPECT_FALSE(civ.can_build_unit(types.at(carrack), *town));
    // Column 2 is the western edge of the land, with ocean beside it. On this coast only the
    // missing advance can still hold back the carrack, which was refused inland for two reasons.
    city* port = w.found(0, 2, 10);
    EXPECT_TRUE(civ.can_build_unit(types.at(galley), *port));
    EXPECT_FALSE(civ.can_build_unit(types.at(carrack), *port));
    civ.researched_advances.insert(navigation);
    EXPECT_TRUE(civ.can_build_unit(types.at(carrack), *port));
}

TEST_F(economy_test, needed_resources_must_be_known_owned_and_joined_by_road) {
    const unit_configuration_map& types = w.game->unit_confs;
    // Roads join only over tiles the civilization has seen, so the map is revealed first and the
    // later checks depend on owner and road alone.
    w.reveal_all();
    // Horses next to the city, on its land (culture level 1 claims the 3 x 3 block): the
    // tile needs a road of its own to join the city's.
    w.m.set_resource(11, 10, horses);
    EXPECT_FALSE(civ.can_build_unit(types.at(knights), *town));
    w.m.improv_map.set(11, 10, improv_road);
    EXPECT_TRUE(civ.can_build_unit(types.at(knights), *town));
    w.m.set_resource(11, 10, 0);
    w.m.set_resource(13, 10, horses);
    EXPECT_FALSE(civ.resource_connected(*town, horses)); // not owned
    w.m.set_land_owner(0, 13, 10);
    EXPECT_FALSE(civ.resource_connected(*town, horses)); // the road ends at (11, 10)
    w.m.improv_map.set(12, 10, improv_road);
    w.m.improv_map.set(13, 10, improv_road);
    EXPECT_TRUE(civ.resource_connected(*town, horses));
    EXPECT_TRUE(civ.can_build_unit(types.at(knights), *town));
    // Land of a civilization at war cuts the road; unseen road too.
    w.m.set_land_owner(1, 12, 10);
    w.war(0, 1);
    EXPECT_FALSE(civ.resource_connected(*town, horses));
    w.m.set_land_owner(0, 12, 10);
    // Writes state 0 straight into the cells to make a seen tile unseen again.
    civ.fog.cells.set(12, 10, 0);
    EXPECT_FALSE(civ.resource_connected(*town, horses));
    civ.fog.set_value(12, 10, 1);
    EXPECT_TRUE(civ.resource_connected(*town, horses));
    // Iron counts only once its advance is known; unknown resources never do.
    w.m.set_resource(11, 10, iron);
    w.m.set_land_owner(0, 11, 10);
    EXPECT_FALSE(civ.can_build_unit(types.at(swordsmen), *town));
    civ.researched_advances.insert(iron_working);
    EXPECT_TRUE(civ.can_build_unit(types.at(swordsmen), *town));
    // The fourth slot asks for a resource that the table does not have. Swordsmen already need
    // iron in the third slot, and one unmet slot is enough to refuse the unit.
    w.game->unit_confs.at(swordsmen).needed_resources[3] = 42;
    EXPECT_FALSE(civ.can_build_unit(w.game->unit_confs.at(swordsmen), *town));
}

TEST_F(economy_test, cities_without_free_land_keep_idle_citizens) {
    // Gives the other civilization all land within three tiles, including the block the city
    // claimed when it was founded; only the centre is left out.
    for (int x = 7; x <= 13; ++x)
        for (int y = 7; y <= 13; ++y)
            if (x != 10 || y != 10)
                w.m.set_land_owner(1, x, y);
    town->increment_city_size();
    civ.assign_workers(*town);
    // The centre is worked without using up a citizen, so a city of size 2 can list one tile and
    // still have both citizens idle.
    EXPECT_EQ(town->worked_tiles, std::list<coord>{coord(0, 0)});
    EXPECT_EQ(town->idle_citizens, 2);
}

TEST_F(economy_test, the_later_city_of_a_conflict_is_reassigned) {
    city* east = w.found(0, 13, 10, 2);
    // Both work (11, 10): the town through (1, 0), the east city through (-2, 0).
    town->worked_tiles = {coord(0, 0), coord(1, 0)};
    town->idle_citizens = 0;
    east->worked_tiles = {coord(0, 0), coord(1, 1), coord(-2, 0)};
    east->idle_citizens = 0;
    tess_test::captured_stream out(1);
    civ.resolve_city_conflicts();
    EXPECT_EQ(out.release(), "Conflict " + std::to_string(east->city_id) + " <=> " +
                                 std::to_string(town->city_id) + " at (11, 10)\n");
    EXPECT_EQ(town->worked_tiles, (std::list<coord>{coord(0, 0), coord(1, 0)}));
    // The losing city has all its citizens placed again, not only the one on the disputed tile. It
    // keeps three tiles, the centre and two new ones.
    EXPECT_EQ(east->worked_tiles.size(), 3u);
    for (const coord& o : east->worked_tiles) {
        EXPECT_FALSE(o == coord(-2, 0));
        EXPECT_FALSE(o == coord(1, 1)); // its own earlier claim is avoided too
    }
    // Every worked tile is claimed by its city; nothing conflicts any more.
    tess_test::captured_stream again(1);
    civ.resolve_city_conflicts();
    EXPECT_EQ(again.release(), "");
    // Claims are stored under map coordinates, not offsets, and hold the id of the city that works
    // the tile.
    EXPECT_EQ(civ.tile_claims.at(coord(11, 10)), unsigned(town->city_id));
}

} // namespace
