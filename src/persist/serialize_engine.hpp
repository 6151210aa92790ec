// Stored forms of the engine's classes: units, cities, messages by kind, fog of war,
// relationships as 32-bit ints, civilizations, and the game state with its current
// civilization stored by id.
#pragma once

#include "engine/civilization.hpp"
#include "engine/fog_of_war.hpp"
#include "engine/game_container.hpp"
#include "engine/msg.hpp"
#include "engine/relationship.hpp"
#include "persist/checked_iarchive.hpp"
#include "persist/serialize_pieces.hpp"
#include "persist/serialize_rules.hpp"
#include "persist/serialize_world.hpp"
#include "world/city.hpp"
#include "world/unit.hpp"

#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/set.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <vector>

namespace persist {

// A civilization's relationships in the library's vector form (count, item version,
// one 32-bit int each), read with every value checked before it becomes an enum.
struct relationship_list {
    std::vector<relationship>* values;
};

// A vector loaded with its count checked against the bytes its elements need at least,
// before the library reserves room for it.
template <class Archive, class T>
void load_bounded_vector(Archive& ar, std::vector<T>& v, unsigned min_item_bytes) {
    if constexpr (std::is_same<Archive, checked_iarchive>::value)
        ar.expect_min_item_bytes(min_item_bytes);
    (void)min_item_bytes;
    ar >> v;
}

} // namespace persist

namespace boost {
namespace serialization {

// The kind, then only the payloads that kind uses.
template <class Archive> void save(Archive& ar, const msg& m, const unsigned int) {
    const int kind = m.msg_type;
    ar << kind;
    switch (m.msg_type) {
    case msg_new_unit:
    case msg_new_city_improv:
        ar << m.data1 << m.data2 << m.data3;
        break;
    case msg_civ_discovery:
    case msg_new_advance:
    case msg_unit_disbanded:
        ar << m.data1;
        break;
    case msg_new_relationship:
        ar << m.data1 << m.data2;
        break;
    case msg_anarchy_over:
        break;
    }
}

// A kind above the last known one carries nothing more; it is kept as it came.
template <class Archive> void load(Archive& ar, msg& m, const unsigned int) {
    int kind = 0;
    ar >> kind;
    if (kind < msg_new_unit)
        throw persist::damaged_file("file is damaged: unknown message kind");
    m = msg();
    m.msg_type = static_cast<msg_kind>(kind);
    switch (m.msg_type) {
    case msg_new_unit:
    case msg_new_city_improv:
        ar >> m.data1 >> m.data2 >> m.data3;
        break;
    case msg_civ_discovery:
    case msg_new_advance:
    case msg_unit_disbanded:
        ar >> m.data1;
        break;
    case msg_new_relationship:
        ar >> m.data1 >> m.data2;
        break;
    default:
        break;
    }
}

template <class Archive> void serialize(Archive& ar, msg& m, const unsigned int v) {
    split_free(ar, m, v);
}

template <class Archive> void serialize(Archive& ar, fog_of_war& f, const unsigned int) {
    ar& f.cells;
    if constexpr (Archive::is_loading::value) {
        map* m = nullptr;
        ar& m;
        f.game_map = m;
    } else {
        ar& f.game_map;
    }
}

template <class Archive>
void save(Archive& ar, const persist::relationship_list& r, const unsigned int) {
    const collection_size_type count(r.values->size());
    const item_version_type item_version(0);
    ar << count << item_version;
    for (relationship value : *r.values) {
        const int i = value;
        ar << i;
    }
}

template <class Archive> void load(Archive& ar, persist::relationship_list& r, const unsigned int) {
    collection_size_type count;
    item_version_type item_version(0);
    ar >> count;
    persist::require_cells(ar, std::uint64_t(count), 4);
    ar >> item_version;
    r.values->clear();
    for (std::size_t k = 0; k < count; ++k) {
        int i = 0;
        ar >> i;
        if (i < relationship_none || i > relationship_war)
            throw persist::damaged_file("file is damaged: unknown relationship");
        r.values->push_back(static_cast<relationship>(i));
    }
}

template <class Archive>
void serialize(Archive& ar, persist::relationship_list& r, const unsigned int v) {
    split_free(ar, r, v);
}

template <class Archive> void serialize(Archive& ar, civilization& c, const unsigned int) {
    constexpr bool loading = Archive::is_loading::value;
    ar& c.civname& c.civ_id& c.col& c.units& c.cities& c.game_map& c.fog& c.gold& c.science& c
        .messages& c.tax_rate& c.science_rate& c.research_goal& c.researched_advances;
    if constexpr (loading) {
        government* g = nullptr;
        ar& g;
        c.gov = g;
    } else {
        ar& c.gov;
    }
    persist::relationship_list relationships{&c.relationships};
    ar& relationships;
    ar& c.known_land_owners;
    if constexpr (loading)
        persist::load_bounded_vector(ar, c.city_names, sizeof(std::size_t));
    else
        ar& c.city_names;
    ar& c.next_city_name& c.next_city_id& c.next_unit_id& c.gold_income& c.science_income& c
        .military_expenses& c.built_units& c.lost_units& c.points& c.sea_advance& c.tile_claims& c
        .anarchy_turns& c.barbarian;
    if constexpr (loading) {
        city_improvement_map* t = nullptr;
        ar& t;
        c.improvement_table = t;
    } else {
        ar& c.improvement_table;
    }
}

template <class Archive> void save(Archive& ar, const game_container& g, const unsigned int) {
    ar << g.unit_confs << g.advances << g.city_improvements << g.governments;
    ar << g.game_map << g.civs;
    ar << g.round_number << g.road_moves << g.food_per_citizen << g.anarchy_period << g.round_limit
       << g.winning_civ << g.victory_type;
    const int current = g.current_civ < g.civs.size() && g.civs[g.current_civ]
                            ? int(g.civs[g.current_civ]->civ_id)
                            : -1;
    ar << current;
}

// Leaves the stored current civilization id in the archive's keeping: it can be looked
// up only once the civilizations are known to be sound.
template <class Archive> void load(Archive& ar, game_container& g, const unsigned int) {
    ar >> g.unit_confs >> g.advances >> g.city_improvements >> g.governments;
    ar >> g.game_map;
    // A null civilization pointer takes 2 bytes.
    persist::load_bounded_vector(ar, g.civs, 2);
    ar >> g.round_number >> g.road_moves >> g.food_per_citizen >> g.anarchy_period >>
        g.round_limit >> g.winning_civ >> g.victory_type;
    int current = -1;
    ar >> current;
    g.current_civ = g.civs.size();
    if constexpr (std::is_same<Archive, persist::checked_iarchive>::value) {
        ar.set_stored_current_civ(current);
    } else {
        for (std::size_t i = 0; current >= 0 && i < g.civs.size(); ++i)
            if (g.civs[i] && g.civs[i]->civ_id == unsigned(current)) {
                g.current_civ = i;
                break;
            }
    }
}

template <class Archive> void serialize(Archive& ar, game_container& g, const unsigned int v) {
    split_free(ar, g, v);
}

template <class Archive>
void load_construct_data(Archive& ar, civilization* c, const unsigned int) {
    ::new (c) civilization();
    persist::note_created(ar, c);
}

} // namespace serialization
} // namespace boost
