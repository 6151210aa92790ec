// Civilization construction and teardown, status, diplomacy, messages and sight.
#include "engine/civilization.hpp"

#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

// The relationships stay empty and game_map null, so every other civilization reads as
// relationship_none and set_map can still supply the map.
civilization::civilization()
    : civ_id(1337), game_map(nullptr), gold(0), science(0), tax_rate(0), science_rate(0),
      research_goal(0), gov(nullptr), next_city_name(0), next_city_id(1), next_unit_id(1),
      gold_income(0), science_income(0), military_expenses(0), points(0), sea_advance(false),
      anarchy_turns(0), barbarian(false), improvement_table(nullptr) {}

// The relationship list gets id + 1 entries so that the own slot exists: id 3 gives four.
// Civilizations with higher ids get their slots later, when set_relationship grows the list.
civilization::civilization(const std::string& name, unsigned int id, const color& c, map* m,
                           std::vector<std::string>::const_iterator names_begin,
                           std::vector<std::string>::const_iterator names_end,
                           const city_improvement_map* improvements, const government* g,
                           bool barbarian_)
    : civname(name), civ_id(id), col(c), game_map(m), fog(m), gold(0), science(0), tax_rate(5),
      science_rate(5), research_goal(0), gov(g), relationships(std::size_t(id) + 1),
      city_names(names_begin, names_end), next_city_name(0), next_city_id(1), next_unit_id(1),
      gold_income(0), science_income(0), military_expenses(0), points(0), sea_advance(false),
      anarchy_turns(0), barbarian(barbarian_), improvement_table(improvements) {
    relationships[id] = relationship_peace;
    // The value -1 marks a tile whose owner has not been seen, and known_land_owner returns it as
    // it stands.
    if (m)
        known_land_owners = buf2d<int>(m->size_x(), m->size_y(), -1);
}

civilization::~civilization() {
    // Cargo lists go first, so that no unit is left pointing at a deleted carrier or
    // listed in one; a carrier of another civilization forgets our units as well.
    for (auto& entry : units) {
        for (unit* cargo : entry.second->carried_units)
            if (cargo)
                cargo->carrying_unit = nullptr;
        entry.second->carried_units.clear();
    }
    // After the first pass, a unit that still has a carrier rides one outside this civilization.
    // It must leave that cargo list before it is deleted, or the list would keep a dangling
    // pointer.
    for (auto& entry : units) {
        unit* u = entry.second;
        if (u->carrying_unit)
            u->carrying_unit->carried_units.remove(u);
        delete u;
    }
    for (auto& entry : cities)
        delete entry.second;
}

// Fog and known owners are rebuilt for the size of the new map, which would wipe any sight
// gathered so far; taking the map just once prevents that.
void civilization::set_map(map* m) {
    if (!m || game_map)
        return;
    game_map = m;
    fog = fog_of_war(m);
    known_land_owners = buf2d<int>(m->size_x(), m->size_y(), -1);
}

// Barbarians are out as soon as their last unit is gone, even if they hold cities; others must
// have lost both.
bool civilization::eliminated() const {
    if (barbarian)
        return units.empty();
    return units.empty() && cities.empty();
}

// An id that is negative or past the end of the list reads as relationship_none, so callers may
// ask about civilizations not yet met.
relationship civilization::get_relationship(int other) const {
    if (other == int(civ_id))
        return relationship_peace;
    if (other >= 0 && std::size_t(other) < relationships.size())
        return relationships[other];
    return relationship_none;
}

void civilization::set_relationship(int other, relationship r) {
    if (other == int(civ_id) || other < 0)
        return;
    // Grow before indexing: with 3 entries and other = 5, slots 3 to 5 are added as
    // relationship_none.
    if (std::size_t(other) >= relationships.size())
        relationships.resize(std::size_t(other) + 1, relationship_none);
    // An unchanged value ends here, so that repeated calls do not fill the message list.
    if (relationships[other] == r)
        return;
    add_message(new_relationship_msg(other, r));
    relationships[other] = r;
}

bool civilization::discover(int other) {
    if (other == int(civ_id) || other < 0)
        return false;
    // Any relationship other than none counts as having met, which makes repeated calls harmless
    // and keeps the discovery message to first contact.
    if (std::size_t(other) < relationships.size() && relationships[other] != relationship_none)
        return false;
    // The discovery message is queued first, so it comes before the relationship message that
    // set_relationship adds.
    add_message(civ_discovery_msg(other));
    set_relationship(other, barbarian ? relationship_war : relationship_peace);
    return true;
}

std::vector<int> civilization::meet_neighbours(int x, int y, int radius) {
    std::vector<int> met;
    if (!game_map)
        return met;
    // The square has 2 * radius + 1 tiles a side, so radius 1 visits nine positions. An owner
    // found on several of them is returned several times, but discover acts only on the first.
    for (int i = x - radius; i <= x + radius; i++) {
        for (int j = y - radius; j <= y + radius; j++) {
            int owner = game_map->get_spot_owner(i, j);
            if (owner != -1 && owner != int(civ_id)) {
                discover(owner);
                met.push_back(owner);
            }
        }
    }
    return met;
}

void civilization::start_anarchy(int turns) {
    if (turns == 0)
        add_message(anarchy_over_msg());
    else
        anarchy_turns = turns;
}

int civilization::fog_at(int x, int y) const {
    // The fog is asked with wrapped coordinates, so positions past the map edge are valid
    // arguments once a map is set.
    if (game_map)
        return fog.get_value(game_map->wrap_x(x), game_map->wrap_y(y));
    return fog.get_value(x, y);
}

// Copies the present land owners into this civilization's own record. The copy does not follow
// later changes on the map; a tile stays as recorded until it is covered by another call.
void civilization::update_known_land_owners(int x, int y, int radius) {
    if (!game_map)
        return;
    for (int i = x - radius; i <= x + radius; i++) {
        int wi = game_map->wrap_x(i);
        for (int j = y - radius; j <= y + radius; j++) {
            int wj = game_map->wrap_y(j);
            known_land_owners.set(wi, wj, game_map->get_land_owner(wi, wj));
        }
    }
}

int civilization::known_land_owner(int x, int y) const {
    const int* owner = game_map ? known_land_owners.get(game_map->wrap_x(x), game_map->wrap_y(y))
                                : known_land_owners.get(x, y);
    // A null pointer from the buffer becomes -1, the same answer as for an owner never seen.
    return owner ? *owner : -1;
}

// Judges by the owner last seen, which may be out of date, whereas can_enter_tile asks the map for
// the current one. The sign test must come before the cast to an unsigned index.
bool civilization::at_peace_with_owner(int x, int y) const {
    int owner = known_land_owner(x, y);
    return owner >= 0 && owner != int(civ_id) && std::size_t(owner) < relationships.size() &&
           relationships[owner] == relationship_peace;
}
