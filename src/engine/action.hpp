// A command given by a player, and what observers are told about unit moves and fights.
#pragma once

#include <string>

class unit;

enum action_type : int {
    action_give_up = 0,
    action_end_of_turn = 1,
    action_unit_action = 2,
    action_city_action = 3,
    action_none = 4,
};

enum unit_action_kind : int {
    unit_action_move = 0,
    unit_action_found_city = 1,
    unit_action_skip = 2,
    unit_action_fortify = 3,
    unit_action_improvement = 4,
    unit_action_load = 5,
    unit_action_unload = 6,
};

struct action {
    action_type type;
    unit_action_kind unit_action_type;
    unit* acting_unit;
    int change_x; // the step of a move, or the improvement bit of terrain work
    int change_y;

    explicit action(action_type t);
    action(unit_action_kind uat, unit* u);
    action(unit* u, int dx, int dy);  // a move by one step
    action(unit* u, int improvement); // terrain work of one improvement bit
    action(action_type t, unit_action_kind uat, unit* u, int chx, int chy);
};

// Outcome of a visible move: a plain move, or a fight the mover lost or won.
enum visible_move_outcome : int {
    move_outcome_plain = 0,
    move_outcome_lost = 1,
    move_outcome_won = 2,
};

struct visible_move_action {
    unit* moving_unit;
    int change_x;
    int change_y;
    int outcome;    // a visible_move_outcome
    unit* opponent; // the other unit of a fight; null for a plain move

    visible_move_action(unit* u, int chx, int chy, int res, unit* opp)
        : moving_unit(u), change_x(chx), change_y(chy), outcome(res), opponent(opp) {}
};

std::string action_to_string(const action& a);
