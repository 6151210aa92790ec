// A unit: one piece on the map with its type, strength, movement, orders and cargo.
// A plain record; the rules that move and fight with it live in the game state.
#pragma once

#include "rules/unit_configuration.hpp"

#include <list>

class unit {
public:
    int unit_id;
    int uconf_id;
    int civ_id;
    int xpos;
    int ypos;
    const unit_configuration* uconf; // points into the game state's unit-type table
    int strength;                    // full strength is the type's max_strength * 10
    bool veteran;
    std::list<unit*> carried_units; // cargo in boarding order; not owned
    bool fortifying;
    bool fortified;
    bool skipped;
    bool sentried;
    unit* carrying_unit; // the carrier, or null
    int turns_improving;
    int improving; // improvement bit of the terrain work in progress, 0 for none
    int moves;
    int fract_moves;
    int road_moves;

    // Only for loading: identifiers and road moves hold the sentinel -1337.
    unit();
    // A new unit at full strength with no moves left this round.
    unit(int id, int uconf_id, int x, int y, int civ_id, const unit_configuration* uconf,
         int road_moves);

    // Start of round: counts down terrain work (finished gets the improvement bit done, else
    // 0), completes fortifying, restores moves and heals units that rested.
    void refill_moves(int& finished);
    // Moves to (x, y), spending a road step when road is set, else a whole point.
    void move_to(int x, int y, bool road);
    // Spends a whole movement point if any, otherwise drops the road steps left.
    void use_moves();
    void fortify();
    void wake_up();
    void skip();
    // Starts terrain work of a kind; the same kind again keeps the count already done.
    void start_improving(int kind, int turns);
    bool is_improving() const;
    // Whether the unit may board a carrier now.
    bool can_board() const;

    bool is_carried() const { return carrying_unit != nullptr; }
    bool carrying() const { return !carried_units.empty(); }
    bool is_land_unit() const;
    bool is_military_unit() const;
    bool is_settler() const;
    bool is_worker() const;

    int num_moves() const { return moves; }
    int num_fract_moves() const { return fract_moves; }
    int get_improving() const { return improving; }
    int get_turns_improving() const { return turns_improving; }
    bool is_fortified() const { return fortified; }
    bool is_fortified_or_fortifying() const { return fortified || fortifying; }

    // The type's values, 0 when the unit has no type (a damaged saved game).
    int max_moves() const { return uconf ? uconf->max_moves : 0; }
    int max_strength() const { return uconf ? uconf->max_strength : 0; }
};
