// Stored forms of the rule records: terrain and resource tables, unit types and their
// bonuses, discoveries, improvements and governments, each member in its table order.
#pragma once

#include "persist/checked_iarchive.hpp"
#include "rules/advance.hpp"
#include "rules/city_improvement.hpp"
#include "rules/government.hpp"
#include "rules/resource.hpp"
#include "rules/resource_configuration.hpp"
#include "rules/unit_configuration.hpp"

#include <boost/serialization/map.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>

namespace boost {
namespace serialization {

template <class Archive>
void serialize(Archive& ar, resource_configuration& rc, const unsigned int) {
    ar& rc.resource_name;
    ar& rc.food& rc.prod& rc.comm& rc.terrain_type& rc.temperature& rc.humidity;
    ar& rc.allow_city& rc.allow_irrigation& rc.allow_mine& rc.allow_road;
    ar& rc.city_food_bonus& rc.city_prod_bonus& rc.city_comm_bonus;
    ar& rc.irrigation_needed_turns& rc.mine_needed_turns& rc.road_needed_turns;
    for (int& cached : rc.class_cache)
        ar& cached;
}

template <class Archive> void serialize(Archive& ar, resource& r, const unsigned int) {
    ar& r.resource_name& r.food& r.prod& r.comm& r.reserved& r.needed_advance;
    ar& r.allowed_terrain& r.rarity;
}

// The class bits only for a bonus against a class; otherwise they load as 0.
template <class Archive> void save(Archive& ar, const unit_bonus& b, const unsigned int) {
    ar << b.bonus_type;
    if (b.bonus_type == bonus_against_class)
        ar << b.unit_class;
    ar << b.bonus_amount;
}

template <class Archive> void load(Archive& ar, unit_bonus& b, const unsigned int) {
    ar >> b.bonus_type;
    b.unit_class = 0;
    if (b.bonus_type == bonus_against_class)
        ar >> b.unit_class;
    ar >> b.bonus_amount;
}

template <class Archive> void serialize(Archive& ar, unit_bonus& b, const unsigned int v) {
    split_free(ar, b, v);
}

// unit_class is not stored: a loaded unit type has class 0.
template <class Archive> void serialize(Archive& ar, unit_configuration& u, const unsigned int) {
    ar& u.unit_name& u.max_moves& u.settler& u.worker& u.production_cost& u.population_cost& u
        .max_strength& u.needed_advance& u.sea_unit& u.ocean_unit& u.carry_units;
    ar& u.bonuses& u.needed_resources;
}

template <class Archive> void serialize(Archive& ar, advance& a, const unsigned int) {
    ar& a.advance_id& a.advance_name& a.cost& a.needed_advances;
}

template <class Archive> void serialize(Archive& ar, city_improvement& c, const unsigned int) {
    ar& c.improv_id& c.improv_name& c.cost& c.barracks& c.granary& c.palace& c.tax_bonus& c
        .science_bonus& c.defense_bonus& c.culture& c.reserved& c.needed_advance;
}

// max_tile_yield is not stored: a loaded government has no cap.
template <class Archive> void serialize(Archive& ar, government& g, const unsigned int) {
    ar& g.gov_id& g.gov_name& g.reserved& g.free_units_per_city& g.free_units& g.unit_upkeep;
}

// Rule records and the improvement table reached through a pointer are created here,
// so that a loading archive can account for them.
template <class Archive>
void load_construct_data(Archive& ar, unit_configuration* u, const unsigned int) {
    ::new (u) unit_configuration();
    persist::note_created(ar, u);
}

template <class Archive> void load_construct_data(Archive& ar, government* g, const unsigned int) {
    ::new (g) government();
    persist::note_created(ar, g);
}

template <class Archive>
void load_construct_data(Archive& ar, city_improvement_map* t, const unsigned int) {
    ::new (t) city_improvement_map();
    persist::note_created(ar, t);
}

} // namespace serialization
} // namespace boost
