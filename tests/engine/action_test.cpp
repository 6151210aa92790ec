// Actions, their text form, and the message builders.
#include "engine/action.hpp"

#include "engine/msg.hpp"
#include "world/city.hpp"
#include "world/unit.hpp"

#include <gtest/gtest.h>

namespace {

TEST(action, text_names_every_kind) {
    struct case_ {
        action a;
        const char* text;
    };
    // The constructor picks the kind: two ints after the unit make a move, one int makes an
    // improvement, and a kind followed by a unit makes any other unit action. The last two rows
    // cast plain numbers to the enums: type 9 gives an empty text, while kind 12 under
    // action_unit_action falls back to the bare "unit action".
    const case_ cases[] = {
        {action(action_give_up), "give up"},
        {action(action_end_of_turn), "end of turn"},
        {action(nullptr, 1, -1), "unit move: (1, -1)"},
        {action(unit_action_found_city, nullptr), "unit found city"},
        {action(unit_action_skip, nullptr), "unit skip"},
        {action(unit_action_fortify, nullptr), "unit fortify"},
        {action(nullptr, 2), "unit improvement"},
        {action(unit_action_load, nullptr), "unit load"},
        {action(unit_action_unload, nullptr), "unit unload"},
        {action(action_city_action), "city action"},
        {action(action_none), "none"},
        {action(action_type(9)), ""},
        {action(action_unit_action, unit_action_kind(12), nullptr, 0, 0), "unit action"},
    };
    for (const case_& c : cases)
        EXPECT_EQ(action_to_string(c.a), c.text);
}

TEST(action, constructors_fill_the_fields) {
    unit u;
    action move(&u, -1, 1);
    EXPECT_EQ(move.type, action_unit_action);
    EXPECT_EQ(move.unit_action_type, unit_action_move);
    EXPECT_EQ(move.acting_unit, &u);
    EXPECT_EQ(move.change_y, 1);
    // The improvement's number travels in change_x, which a move uses for its step, so
    // unit_action_type must be read before change_x means anything.
    action work(&u, 4);
    EXPECT_EQ(work.unit_action_type, unit_action_improvement);
    EXPECT_EQ(work.change_x, 4);
    action end(action_end_of_turn);
    EXPECT_EQ(end.acting_unit, nullptr);
}

TEST(msg, builders_put_payloads_in_order_and_zero_the_rest) {
    city c("Town", 0, 0, 1, 6);
    unit u(11, 3, 0, 0, 1, nullptr, 3);
    struct case_ {
        msg m;
        msg_kind kind;
        int d1, d2, d3;
    };
    // The columns are data1 to data3 in order. City 6 and unit 11 use distinct ids, so swapped
    // payloads show up: new_unit_msg must give 6, 3, 11. relationship_war counts as 2, hence the
    // 2, 2 in its row.
    const case_ cases[] = {
        {new_unit_msg(c, u), msg_new_unit, 6, 3, 11},
        {civ_discovery_msg(4), msg_civ_discovery, 4, 0, 0},
        {new_advance_msg(0), msg_new_advance, 0, 0, 0},
        {new_city_improv_msg(c, 8), msg_new_city_improv, 6, 8, 0},
        {unit_disbanded_msg(11), msg_unit_disbanded, 11, 0, 0},
        {new_relationship_msg(2, relationship_war), msg_new_relationship, 2, 2, 0},
        {anarchy_over_msg(), msg_anarchy_over, 0, 0, 0},
    };
    for (const case_& c : cases) {
        EXPECT_EQ(c.m.msg_type, c.kind);
        EXPECT_EQ(c.m.data1, c.d1) << c.kind;
        EXPECT_EQ(c.m.data2, c.d2) << c.kind;
        EXPECT_EQ(c.m.data3, c.d3) << c.kind;
    }
}

} // namespace
