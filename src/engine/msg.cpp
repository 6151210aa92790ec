// One builder per message kind.
#include "engine/msg.hpp"

#include "world/city.hpp"
#include "world/unit.hpp"

namespace {

// Packs every kind of player message into one flat struct. The public builders differ in the kind
// and in what they put into the payload slots, which make_msg fills from the front, leaving the
// rest at 0.
msg make_msg(msg_kind kind, int d1 = 0, int d2 = 0, int d3 = 0) {
    msg m;
    m.msg_type = kind;
    m.data1 = d1;
    m.data2 = d2;
    m.data3 = d3;
    return m;
}

} // namespace

msg new_unit_msg(const city& c, const unit& u) {
    // The receiver can tell the values apart by position alone, so this order must match the list
    // in msg_kind.
    return make_msg(msg_new_unit, c.city_id, u.uconf_id, u.unit_id);
}
msg civ_discovery_msg(int civ_id) {
    return make_msg(msg_civ_discovery, civ_id);
}
msg new_advance_msg(unsigned int advance_id) {
    return make_msg(msg_new_advance, static_cast<int>(advance_id));
}
msg new_city_improv_msg(const city& c, unsigned int improv_id) {
    return make_msg(msg_new_city_improv, c.city_id, static_cast<int>(improv_id));
}
msg unit_disbanded_msg(int unit_id) {
    return make_msg(msg_unit_disbanded, unit_id);
}
msg new_relationship_msg(int civ_id, relationship r) {
    return make_msg(msg_new_relationship, civ_id, static_cast<int>(r));
}
msg anarchy_over_msg() {
    return make_msg(msg_anarchy_over);
}
