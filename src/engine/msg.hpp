// A message queued for a civilization's player: its kind and up to three payload values.
#pragma once

#include "engine/relationship.hpp"

class unit;
class city;

enum msg_kind : int {
    msg_new_unit = 0,         // city id, unit type id, unit id
    msg_civ_discovery = 1,    // civilization met
    msg_new_advance = 2,      // advance id (0 when nothing was researchable)
    msg_new_city_improv = 3,  // city id, improvement id
    msg_unit_disbanded = 4,   // unit id
    msg_new_relationship = 5, // other civilization, new relationship
    msg_anarchy_over = 6,     // no payload
};

struct msg {
    msg_kind msg_type = msg_anarchy_over;
    int data1 = 0; // payloads; unused ones are 0
    int data2 = 0;
    int data3 = 0;
};

msg new_unit_msg(const city& c, const unit& u);
msg civ_discovery_msg(int civ_id);
msg new_advance_msg(unsigned int advance_id);
msg new_city_improv_msg(const city& c, unsigned int improv_id);
msg unit_disbanded_msg(int unit_id);
msg new_relationship_msg(int civ_id, relationship r);
msg anarchy_over_msg();
