// Stored forms of the pieces the map points at: units (with their type pointer, cargo
// and carrier), cities and what a city builds.
#pragma once

#include "persist/checked_iarchive.hpp"
#include "persist/serialize_rules.hpp"
#include "persist/serialize_values.hpp"
#include "world/city.hpp"
#include "world/unit.hpp"

#include <boost/serialization/list.hpp>
#include <boost/serialization/set.hpp>
#include <boost/serialization/string.hpp>

namespace boost {
namespace serialization {

template <class Archive> void serialize(Archive& ar, unit& u, const unsigned int) {
    ar& u.unit_id& u.uconf_id& u.civ_id& u.xpos& u.ypos;
    if constexpr (Archive::is_loading::value) {
        // The library loads into a pointer to non-const; the table entry stays const.
        unit_configuration* type = nullptr;
        ar& type;
        u.uconf = type;
    } else {
        ar& u.uconf;
    }
    ar& u.strength& u.veteran& u.carried_units& u.fortifying& u.fortified& u.skipped& u.sentried& u
        .carrying_unit& u.turns_improving& u.improving& u.moves& u.fract_moves& u.road_moves;
}

template <class Archive> void serialize(Archive& ar, city_production& p, const unsigned int) {
    ar& p.current_production_unit& p.current_production_id;
}

template <class Archive> void serialize(Archive& ar, city& c, const unsigned int) {
    ar& c.cityname& c.xpos& c.ypos& c.civ_id& c.city_id& c.stored_food& c.stored_prod& c
        .production& c.built_improvements& c.culture& c.culture_level& c.city_size& c
        .idle_citizens& c.worked_tiles;
}

template <class Archive> void load_construct_data(Archive& ar, unit* u, const unsigned int) {
    ::new (u) unit();
    persist::note_created(ar, u);
}

template <class Archive> void load_construct_data(Archive& ar, city* c, const unsigned int) {
    ::new (c) city();
    persist::note_created(ar, c);
}

} // namespace serialization
} // namespace boost
