// A civilization: one player nation with its units and cities (owned), its sight,
// relations, messages, treasury, research and score, and its economy operations.
#pragma once

#include "engine/fog_of_war.hpp"
#include "engine/msg.hpp"
#include "engine/relationship.hpp"
#include "engine/saturating.hpp"
#include "rules/advance.hpp"
#include "rules/city_improvement.hpp"
#include "rules/government.hpp"
#include "rules/unit_configuration.hpp"
#include "world/buf2d.hpp"
#include "world/color.hpp"
#include "world/coord.hpp"

#include <cstdio>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

class map;
class unit;
class city;

class civilization {
public:
    std::string civname;
    unsigned int civ_id; // equals its index in the game state's list
    color col;
    std::map<unsigned int, unit*> units;  // by unit id; owned
    std::map<unsigned int, city*> cities; // by city id; owned
    map* game_map;                        // not owned; may be null until set_map
    fog_of_war fog;
    int gold;
    int science;
    std::list<msg> messages; // oldest first
    int tax_rate;            // tenths of trade
    int science_rate;        // tenths of trade
    unsigned int research_goal;
    std::set<unsigned int> researched_advances;
    const government* gov;                   // points into the game state's table
    std::vector<relationship> relationships; // by civilization id
    buf2d<int> known_land_owners;            // tile owners as last seen
    std::vector<std::string> city_names;
    int next_city_name;
    int next_city_id;
    int next_unit_id;
    int gold_income;
    int science_income;
    int military_expenses;
    std::map<unsigned int, int> built_units; // by unit type
    std::map<unsigned int, int> lost_units;  // by unit type
    int points;
    bool sea_advance; // an advance needed by an ocean-going unit type is known
    std::map<coord, unsigned int> tile_claims; // city id working each (folded) tile position
    int anarchy_turns;
    bool barbarian;
    const city_improvement_map* improvement_table; // the game's table; not owned

    // Only for loading: civ_id holds the sentinel 1337.
    civilization();
    civilization(const std::string& name, unsigned int id, const color& c, map* m,
                 std::vector<std::string>::const_iterator names_begin,
                 std::vector<std::string>::const_iterator names_end,
                 const city_improvement_map* improvements, const government* g, bool barbarian);
    // Deletes its units (cargo lists emptied first) and cities; leaves the map alone.
    ~civilization();
    civilization(const civilization&) = delete;
    civilization& operator=(const civilization&) = delete;

    // Takes the map once: later calls and null are ignored.
    void set_map(map* m);
    void set_government(const government* g) { gov = g; }
    void set_improvement_table(const city_improvement_map* t) { improvement_table = t; }
    bool is_barbarian() const { return barbarian; }
    bool has_sea_advance() const { return sea_advance; }
    int get_gold_income() const { return gold_income; }
    int get_science_income() const { return science_income; }
    int get_military_expenses() const { return military_expenses; }
    const std::map<unsigned int, int>* get_built_units() const { return &built_units; }
    const std::map<unsigned int, int>* get_lost_units() const { return &lost_units; }

    // Status and diplomacy.
    bool eliminated() const;
    relationship get_relationship(int other) const;
    // Queues a msg_new_relationship when the value changes; nothing for itself.
    void set_relationship(int other, relationship r);
    // First contact: peace (war for a barbarian) and two messages; false if already met.
    bool discover(int other);
    // Discovers the owners found in the square around (x, y); returns them in visiting
    // order, with repetitions.
    std::vector<int> meet_neighbours(int x, int y, int radius);
    void set_peace(int other) { set_relationship(other, relationship_peace); }
    void set_war(int other) { set_relationship(other, relationship_war); }
    void set_no_relationship(int other) { set_relationship(other, relationship_none); }

    // Messages.
    void add_message(const msg& m) { messages.push_back(m); }
    // Anarchy for that many rounds; 0 ends it at once with a message.
    void start_anarchy(int turns);

    // Sight.
    int fog_at(int x, int y) const;
    void update_known_land_owners(int x, int y, int radius);
    int known_land_owner(int x, int y) const;
    bool at_peace_with_owner(int x, int y) const;

    // Units.
    // Creates a unit at (x, y), puts it on the map and looks around it.
    unit* add_unit(int uconf_id, int x, int y, const unit_configuration* uconf, int road_moves);
    // Removes and deletes one of its units together with its cargo.
    void remove_unit(unit* u);
    // Takes a unit off its carrier and puts it on its tile, awake.
    void unload_unit(unit* u);
    // Moves a unit (and its cargo) by one step, unloading it first when carried.
    void move_unit(unit* u, int dx, int dy, bool after_fight);
    bool can_enter_tile(int x, int y) const;
    bool can_move_unit(const unit* u, int dx, int dy) const;
    // Start of round for every unit; finished terrain work is written to the map.
    void refill_moves();
    bool can_load(const unit* u, const unit* carrier) const;

    // Cities.
    // Takes a founded or captured city: sight, new city id, into the city list.
    void add_city(city* c);
    // Founds a city with the next name at (x, y), places it and puts its citizens to work.
    city* found_city(int x, int y);
    // Drops a city; with destroy also takes it off the map and deletes it.
    void remove_city(city* c, bool destroy);
    // Removes one palace from the first other city that has one.
    void remove_other_palaces(const city* c);

    // Score.
    void add_points(int p) { add_saturated(points, p); }
    void reset_points() { points = 0; }
    int get_points() const { return points; }

    // Economy and research.
    // Sum of the worked tiles' yields with the advances known and the government's cap.
    void city_yields(const city& c, int& food, int& prod, int& comm) const;
    // Gold and science of one city's trade by the rates and its improvement bonuses.
    void city_gold_and_science(const city& c, int& gold_out, int& science_out) const;
    void update_incomes();
    void update_military_expenses();
    // Stores the rates when they add up to at most 10 and updates incomes and expenses.
    bool set_rates(unsigned int tax, unsigned int sci);
    // The round update: food, production, money, disbanding and research.
    void increment_resources(const unit_configuration_map& uconfs, const advance_map& advances,
                             int road_moves, int food_per_citizen);
    bool can_research(const advance& a) const;
    // The first researchable advance in key order, or 0.
    void choose_research_goal(const advance_map& advances);
    // Sets sea_advance when an ocean unit type needs exactly this advance.
    void check_sea_advance(const unit_configuration_map& uconfs, unsigned int advance_id);
    // Whether an advance is known; 0 always is.
    bool has_advance(unsigned int advance_id) const;
    bool has_advance_for(const unit_configuration& uc) const;
    bool has_advance_for(const city_improvement& ci) const;
    // Its advance is known and the city lacks it.
    bool can_build_improvement(const city_improvement& ci, const city& c) const;
    // Advance, coast and road-connected resources allow the type in this city.
    bool can_build_unit(const unit_configuration& uc, const city& c) const;
    // A road path from the city to an own tile with that resource.
    bool resource_connected(const city& c, int resource_id) const;
    // The best free offset for one more citizen; (0, 0) when none qualifies.
    coord next_good_tile(const city& c) const;
    // Frees every citizen and places them again on the best free tiles.
    void assign_workers(city& c);
    // Re-assigns cities that work tiles another own city works, until none do; each
    // conflict is told on out (null: nowhere).
    void resolve_city_conflicts(std::FILE* out = stdout);
};
