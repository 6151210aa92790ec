// Stored form of the map: its seven grids, start positions, terrain and resource
// tables and wrap flags, in declaration order.
#pragma once

#include "persist/checked_iarchive.hpp"
#include "persist/serialize_pieces.hpp"
#include "persist/serialize_rules.hpp"
#include "persist/serialize_values.hpp"
#include "world/map.hpp"

#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/utility.hpp>

namespace boost {
namespace serialization {

template <class Archive> void serialize(Archive& ar, map& m, const unsigned int) {
    ar& m.terrain& m.unit_map& m.city_map& m.land_map& m.improv_map& m.res_map& m.river;
    ar& m.start_positions& m.resconf& m.rmap& m.x_wrap& m.y_wrap;
    if constexpr (Archive::is_loading::value)
        m.recount_land(); // the count of owned land is not stored
}

template <class Archive> void load_construct_data(Archive& ar, map* m, const unsigned int) {
    ::new (m) map();
    persist::note_created(ar, m);
}

} // namespace serialization
} // namespace boost
