// Negotiator of one civilization, asked by the game state when peace is proposed.
#pragma once

class diplomat {
public:
    virtual ~diplomat() = default;
    // Whether this diplomat's civilization accepts peace proposed by civilization civ_id.
    virtual bool peace_suggested(int civ_id) = 0;
};
