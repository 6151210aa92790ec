// Unit records: refill and healing, fortifying, road steps, terrain work and boarding.
#include "world/unit.hpp"

#include "../world/small_rules.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

using namespace small_rules;

namespace {

// Units are built on a hand-made type, put into a given state by writing their fields, and then
// driven through one call such as refill_moves, move_to or skip. The fixture owns both the type
// table and the single type, and units only point to them, so they stay valid for the whole test.
// The test framework makes a new fixture for each test, so a change to the shared type does not
// carry over.
class unit_test : public ::testing::Test {
protected:
    unit_configuration_map types = unit_types();
    unit_configuration strong; // max_strength 4, two moves
    unit_test() {
        strong.max_strength = 4;
        strong.max_moves = 2;
    }
    // The type id 9 is in no table here. The unit gets its type through the pointer to strong, so
    // a later change to strong reaches units already made.
    unit make(int road_moves = 3) { return unit(7, 9, 3, 4, 2, &strong, road_moves); }
};

TEST_F(unit_test, a_new_unit_is_at_full_strength_and_moves_next_round) {
    unit u = make();
    EXPECT_EQ(u.unit_id, 7);
    EXPECT_EQ(u.uconf_id, 9);
    EXPECT_EQ(u.civ_id, 2);
    EXPECT_EQ(u.xpos, 3);
    EXPECT_EQ(u.ypos, 4);
    // Strength is kept in tenths of the type's max_strength: 4 gives 40.
    EXPECT_EQ(u.strength, 40);
    // A new unit has no moves until its first refill, although its type allows two.
    EXPECT_EQ(u.num_moves(), 0);
    EXPECT_FALSE(u.is_carried());
    EXPECT_FALSE(u.carrying());
    EXPECT_TRUE(u.is_military_unit());
    EXPECT_TRUE(u.is_land_unit());

    // A unit made without arguments has -1337 in its number fields and null pointers, which marks
    // them as not filled in yet.
    unit loaded;
    EXPECT_EQ(loaded.unit_id, -1337);
    EXPECT_EQ(loaded.uconf_id, -1337);
    EXPECT_EQ(loaded.civ_id, -1337);
    EXPECT_EQ(loaded.road_moves, -1337);
    EXPECT_EQ(loaded.uconf, nullptr);
    EXPECT_EQ(loaded.carrying_unit, nullptr);
    int finished = -1;
    loaded.refill_moves(finished); // no type: nothing to read, nothing to crash on
    EXPECT_EQ(loaded.num_moves(), 0);
}

TEST_F(unit_test, refill_heals_only_units_that_rested) {
    struct case_ {
        const char* what;
        int strength, moves;
        bool skipped, fortified;
        int expected;
    };
    // Full strength is 40. At 31 the unit has lost 9, more than 4, and regains 9 / 2 = 4 to reach
    // 35. At 36 it has lost just 4 and regains all of it. Having both moves left counts as rest,
    // while one spent move prevents healing unless the unit skipped or is fortified: from 20 a
    // fortified unit regains 10.
    const case_ cases[] = {
        {"full and resting", 40, 2, false, false, 40},
        {"lost more than max_strength heals half", 31, 2, false, false, 35},
        {"lost max_strength or less heals fully", 36, 2, false, false, 40},
        {"moved: no healing", 31, 1, false, false, 31},
        {"skipped heals", 31, 0, true, false, 35},
        {"fortified heals although it moved", 20, 0, false, true, 30},
    };
    for (const case_& c : cases) {
        unit u = make();
        u.strength = c.strength;
        u.moves = c.moves;
        u.skipped = c.skipped;
        u.fortified = c.fortified;
        // A leftover road step, to see that a refill clears it instead of carrying it into the
        // next round.
        u.fract_moves = 1;
        // Starts at a value that differs from the expected 0, so the check fails if the refill
        // does not write the result.
        int finished = -1;
        u.refill_moves(finished);
        EXPECT_EQ(u.strength, c.expected) << c.what;
        EXPECT_EQ(u.num_moves(), 2) << c.what;
        EXPECT_EQ(u.num_fract_moves(), 0) << c.what;
        EXPECT_FALSE(u.skipped) << c.what;
        EXPECT_EQ(finished, 0) << c.what;
    }
}

TEST_F(unit_test, fortifying_becomes_fortified_at_the_next_refill) {
    unit u = make();
    u.fortify();
    EXPECT_TRUE(u.is_fortified_or_fortifying());
    EXPECT_FALSE(u.is_fortified());
    int finished;
    u.refill_moves(finished);
    EXPECT_TRUE(u.is_fortified());
    u.wake_up();
    EXPECT_FALSE(u.is_fortified_or_fortifying());

    // Terrain work blocks the order: fortify leaves both flags off until the work is over.
    u.start_improving(improv_road, 2);
    u.fortify(); // busy with terrain work
    EXPECT_FALSE(u.is_fortified_or_fortifying());
}

TEST_F(unit_test, terrain_work_counts_down_and_reports_the_finished_bit) {
    unit u = make();
    u.start_improving(improv_mine, 2);
    u.refill_moves(u.moves); // the out value may alias nothing in particular
    int finished = -1;
    // The refill above brought the count from 2 to 1. Taking the 5 would start the work over, but
    // it stays at 1, and the next refill completes it.
    u.start_improving(improv_mine, 5); // same kind: the count is kept
    EXPECT_EQ(u.get_turns_improving(), 1);
    u.refill_moves(finished);
    EXPECT_EQ(finished, improv_mine);
    EXPECT_FALSE(u.is_improving());
    EXPECT_EQ(u.get_improving(), 0);
    u.start_improving(improv_road, 2);
    u.start_improving(improv_irrigation, 3); // another kind restarts
    EXPECT_EQ(u.get_improving(), improv_irrigation);
    EXPECT_EQ(u.get_turns_improving(), 3);
    // Leaving the tile gives up the work there.
    u.move_to(3, 5, false);
    EXPECT_FALSE(u.is_improving());
}

TEST_F(unit_test, one_movement_point_buys_road_moves_road_steps) {
    strong.max_moves = 1;
    unit u = make(3);
    u.moves = 1;
    // The first step turns the movement point into road steps and uses one, leaving 2 of 3. The
    // other two steps use those up, so both counters end at 0.
    for (int step = 0; step < 3; step++)
        u.move_to(4 + step, 4, true);
    EXPECT_EQ(u.num_moves(), 0);
    EXPECT_EQ(u.num_fract_moves(), 0);
    // The capture has to start before the move that prints the warning.
    tess_test::captured_stream err;
    u.move_to(9, 4, true);
    EXPECT_EQ(err.release(), "unit warning: moving, even though no movement points left.\n");
    EXPECT_EQ(u.xpos, 9); // moved all the same
    EXPECT_EQ(u.num_moves(), 0);
    EXPECT_EQ(u.num_fract_moves(), 0);
}

TEST_F(unit_test, an_ordinary_step_after_road_steps_uses_them_up) {
    unit u = make(3);
    u.moves = 1;
    u.move_to(4, 4, true);
    EXPECT_EQ(u.num_fract_moves(), 2);
    // The remaining 2 road steps are enough for one ordinary step, but that step takes both of
    // them.
    u.move_to(5, 4, false);
    EXPECT_EQ(u.num_moves(), 0);
    EXPECT_EQ(u.num_fract_moves(), 0);

    u.moves = 2;
    // use_moves spends a whole point while there is one, here from 2 to 1. With none left it
    // clears the remaining road steps.
    u.use_moves();
    EXPECT_EQ(u.num_moves(), 1);
    u.moves = 0;
    u.fract_moves = 2;
    u.use_moves();
    EXPECT_EQ(u.num_fract_moves(), 0);
}

TEST_F(unit_test, skipping_aboard_a_carrier_also_sentries) {
    unit carrier(1, trireme, 3, 4, 2, &types[trireme], 3);
    unit u = make();
    u.moves = 2;
    u.start_improving(improv_road, 2);
    // Not carried, the unit only loses its moves and its terrain work. The second skip differs
    // just by the carrier, so the sentry flag must come from that.
    u.skip();
    EXPECT_EQ(u.num_moves(), 0);
    EXPECT_FALSE(u.sentried);
    EXPECT_FALSE(u.is_improving());
    u.carrying_unit = &carrier;
    u.skip();
    EXPECT_TRUE(u.sentried);
}

TEST_F(unit_test, boarding_needs_moves_and_no_orders) {
    struct case_ {
        const char* what;
        int moves, fract;
        bool fortified, fortifying, improving, sentried, expected;
    };
    // The first two cases show that either a whole move or a leftover road step is enough. The
    // third has neither, and each later case has a move but one order that stands in the way.
    const case_ cases[] = {
        {"ready", 1, 0, false, false, false, false, true},
        {"only road steps", 0, 2, false, false, false, false, true},
        {"no moves", 0, 0, false, false, false, false, false},
        {"fortified", 1, 0, true, false, false, false, false},
        {"fortifying", 1, 0, false, true, false, false, false},
        {"working", 1, 0, false, false, true, false, false},
        {"sentried", 1, 0, false, false, false, true, false},
    };
    for (const case_& c : cases) {
        unit u = make();
        u.moves = c.moves;
        u.fract_moves = c.fract;
        u.fortified = c.fortified;
        u.fortifying = c.fortifying;
        u.sentried = c.sentried;
        // Work is started through its method, not by a flag, as it needs a kind and a number of
        // turns.
        if (c.improving)
            u.start_improving(improv_road, 2);
        EXPECT_EQ(u.can_board(), c.expected) << c.what;
    }
}

TEST_F(unit_test, type_flags_decide_the_unit_kind) {
    unit settlers(1, settler, 0, 0, 0, &types[settler], 3);
    unit ship(2, galleon, 0, 0, 0, &types[galleon], 3);
    EXPECT_TRUE(settlers.is_settler());
    EXPECT_TRUE(settlers.is_worker());
    EXPECT_FALSE(settlers.is_military_unit());
    // The galleon is marked as an ocean unit, which is enough to keep it from counting as a land
    // unit.
    EXPECT_FALSE(ship.is_land_unit());
    EXPECT_FALSE(ship.is_settler());
}

} // namespace
