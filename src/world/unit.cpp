// Unit orders, movement counters and healing.
#include "world/unit.hpp"

#include <cstdio>

// Keeps a unit's orders, movement and strength in step from round to round. Steps spend moves and
// fract_moves during a round, and refill_moves restores them at the start of the next, judging
// from what is left and from the skipped and fortified flags whether the unit rested and may heal.
// Moving, skipping and waking all drop terrain work, so is_improving is false after them.
unit::unit()
    : unit_id(-1337), uconf_id(-1337), civ_id(-1337), xpos(-1337), ypos(-1337), uconf(nullptr),
      strength(0), veteran(false), fortifying(false), fortified(false), skipped(false),
      sentried(false), carrying_unit(nullptr), turns_improving(0), improving(0), moves(0),
      fract_moves(0), road_moves(-1337) {}

unit::unit(int id, int uconf_id_, int x, int y, int civ_id_, const unit_configuration* uconf_,
           int road_moves_)
    : unit_id(id), uconf_id(uconf_id_), civ_id(civ_id_), xpos(x), ypos(y), uconf(uconf_),
      strength(uconf_ ? uconf_->max_strength * 10 : 0), veteran(false), fortifying(false),
      fortified(false), skipped(false), sentried(false), carrying_unit(nullptr), turns_improving(0),
      improving(0), moves(0), fract_moves(0), road_moves(road_moves_) {}

void unit::refill_moves(int& finished) {
    finished = 0;
    if (is_improving()) {
        if (turns_improving == 1) {
            finished = improving;
            improving = 0;
        }
        turns_improving--;
    }
    // Done before the rest test below, so a unit that began to fortify last round already heals in
    // this call.
    if (fortifying) {
        fortifying = false;
        fortified = true;
    }
    // A unit that spent movement gets it back but does not heal; one with its moves untouched
    // counts as rested.
    if (!skipped && !fortified && moves != max_moves()) {
        moves = max_moves();
        fract_moves = 0;
        skipped = false;
        return;
    }
    int full = max_strength() * 10;
    int missing = full - strength;
    // With max_strength 2 and strength 10, full is 20 and the unit goes to 15, 17, 18, then 20
    // once no more than 2 is missing.
    if (missing > max_strength())
        strength += missing / 2;
    else if (missing > 0)
        strength = full;
    moves = max_moves();
    fract_moves = 0;
    skipped = false;
}

void unit::move_to(int x, int y, bool road) {
    turns_improving = 0;
    improving = 0;
    xpos = x;
    ypos = y;
    if (road) {
        if (fract_moves == 0) {
            if (moves == 0) {
                fprintf(stderr, "unit warning: moving, even though no movement points left.\n");
                return;
            }
            // With road_moves 3, the point spent here pays for three road steps, this one
            // included: fract_moves ends at 2, then 1, then 0.
            moves--;
            fract_moves = road_moves;
        }
        fract_moves--;
    } else if (moves > 0) {
        moves--;
    } else {
        fract_moves = 0;
    }
}

void unit::use_moves() {
    if (moves > 0)
        moves--;
    else
        fract_moves = 0;
}

void unit::fortify() {
    if (!fortifying && !is_improving())
        fortifying = true;
}

void unit::wake_up() {
    fortifying = false;
    fortified = false;
    sentried = false;
    turns_improving = 0;
    improving = 0;
}

void unit::skip() {
    moves = 0;
    fract_moves = 0;
    skipped = true;
    turns_improving = 0;
    improving = 0;
    // can_board refuses a sentried unit, so skipped cargo stays refused until wake_up.
    if (is_carried())
        sentried = true;
}

void unit::start_improving(int kind, int turns) {
    if (kind != improving) {
        improving = kind;
        turns_improving = turns;
    }
}

bool unit::is_improving() const {
    return turns_improving > 0 && improving != 0;
}

bool unit::can_board() const {
    if ((moves == 0 && fract_moves == 0) || fortified || fortifying || is_improving())
        return false;
    return !sentried;
}

bool unit::is_land_unit() const {
    return !uconf || (!uconf->sea_unit && !uconf->ocean_unit);
}
bool unit::is_military_unit() const {
    return max_strength() != 0;
}
bool unit::is_settler() const {
    return uconf && uconf->settler;
}
bool unit::is_worker() const {
    return uconf && uconf->worker;
}
