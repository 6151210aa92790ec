// Observer of unit moves and fights, told by the game state.
#pragma once

#include "engine/action.hpp"

class action_listener {
public:
    virtual void handle_action(const visible_move_action& a) = 0;
    virtual ~action_listener() = default;
};
