// Player commands and their text form.
#include "engine/action.hpp"

// A command that needs no unit gets a null acting_unit and a zero step. The move kind is only a
// filler here, since action_to_string looks at the kind just for action_unit_action.
action::action(action_type t)
    : type(t), unit_action_type(unit_action_move), acting_unit(nullptr), change_x(0), change_y(0) {}

action::action(unit_action_kind uat, unit* u)
    : type(action_unit_action), unit_action_type(uat), acting_unit(u), change_x(0), change_y(0) {}

action::action(unit* u, int dx, int dy)
    : type(action_unit_action), unit_action_type(unit_action_move), acting_unit(u), change_x(dx),
      change_y(dy) {}

// The improvement bit travels in change_x, so test unit_action_type before reading that field as a
// step. Mind the overloads: a unit followed by one number is terrain work, by two numbers a move.
action::action(unit* u, int improvement)
    : type(action_unit_action), unit_action_type(unit_action_improvement), acting_unit(u),
      change_x(improvement), change_y(0) {}

action::action(action_type t, unit_action_kind uat, unit* u, int chx, int chy)
    : type(t), unit_action_type(uat), acting_unit(u), change_x(chx), change_y(chy) {}

// Of all the texts, just the move carries numbers: a step of 1 and -1 gives "unit move: (1, -1)".
std::string action_to_string(const action& a) {
    switch (a.type) {
    case action_give_up:
        return "give up";
    case action_end_of_turn:
        return "end of turn";
    case action_unit_action:
        switch (a.unit_action_type) {
        case unit_action_move:
            return "unit move: (" + std::to_string(a.change_x) + ", " + std::to_string(a.change_y) +
                   ")";
        case unit_action_found_city:
            return "unit found city";
        case unit_action_skip:
            return "unit skip";
        case unit_action_fortify:
            return "unit fortify";
        case unit_action_improvement:
            return "unit improvement";
        case unit_action_load:
            return "unit load";
        case unit_action_unload:
            return "unit unload";
        }
        // Reached when the kind holds a value outside the enumerators, because each case above
        // returns.
        return "unit action";
    case action_city_action:
        return "city action";
    case action_none:
        return "none";
    }
    return "";
}
