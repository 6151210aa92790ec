// The game state: copies of the rule tables, the map and the civilizations (both not
// owned), the round, the rule constants and the outcome; its forecasts and game rules.
#pragma once

#include "engine/action.hpp"
#include "engine/game_random.hpp"
#include "rules/advance.hpp"
#include "rules/city_improvement.hpp"
#include "rules/government.hpp"
#include "rules/unit_configuration.hpp"

#include <cstddef>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <vector>

class map;
class unit;
class city;
struct city_production;
class civilization;
class action_listener;
class diplomat;

// Rule records that a loaded game's units and civilizations point to from outside the
// four tables (a stored game may hold them, written where they are first pointed to).
struct outside_rule_records {
    std::vector<std::unique_ptr<unit_configuration>> unit_types;
    std::vector<std::unique_ptr<government>> governments;
    std::vector<std::unique_ptr<city_improvement_map>> improvement_tables;
};

// The food each citizen of a city eats per round in the editor's game and the map tool's.
constexpr int standard_food_per_citizen = 2;

class game_container {
public:
    std::vector<civilization*> civs; // in turn order; not owned
    unit_configuration_map unit_confs;
    advance_map advances;
    city_improvement_map city_improvements;
    government_map governments;
    std::size_t current_civ; // index into civs; civs.size() means none
    map* game_map;           // not owned
    int round_number;
    int road_moves;
    int food_per_citizen;
    int anarchy_period;
    int round_limit;
    std::list<action_listener*> action_listeners; // not owned
    int winning_civ;                              // index in civs, -1 while nobody has won
    int victory_type;                             // 0 none, 1 score, 2 elimination, 3 domination
    std::map<int, diplomat*> diplomats;           // by civilization id; not owned
    outside_rule_records outside_records;         // owned; filled by loading, not stored
    game_random random;                           // rand unless seeded; not stored
    std::FILE* console = stdout; // the round, combat, conflict and victory lines; null: none

    // Only for loading: road_moves and food_per_citizen hold the sentinel 1337.
    game_container();
    game_container(const unit_configuration_map& uconfs, const advance_map& advs,
                   const city_improvement_map& improvs, const government_map& govs, map* m,
                   int road_moves, int food_per_citizen, int anarchy_period, int round_limit);
    // Units and civilizations point into the tables, so they must never move.
    game_container(const game_container&) = delete;
    game_container& operator=(const game_container&) = delete;

    // Appends a civilization, makes the first one current and refreshes every unit.
    void add_civilization(civilization* c);
    void refresh_all_civs();
    map* get_map() { return game_map; }
    const map* get_map() const { return game_map; }
    const unit_configuration* get_unit_configuration(int id) const;
    // The civilization at an index (equal to its id), or null outside the list.
    civilization* civ_at(int index) const;

    // Forecasts in rounds; 0 means never.
    int city_growth_turns(const city& c) const;
    int city_production_turns(const city& c, const unit_configuration& uc) const;
    int city_production_turns(const city& c, const city_improvement& ci) const;
    int city_production_turns(const city& c, const city_production& cp) const;

    int get_round_number() const { return round_number; }
    int get_road_moves() const { return road_moves; }
    int get_food_per_citizen() const { return food_per_citizen; }
    int get_round_limit() const { return round_limit; }
    int get_winning_civ() const { return winning_civ; }
    int get_victory_type() const { return victory_type; }
    int current_civ_id() const;
    bool game_over() const;
    // The next random number of the game's source, 0..32767.
    int draw_random() { return random.draw(); }

    // Observers and diplomacy.
    void add_action_listener(action_listener* l);
    void remove_action_listener(action_listener* l); // every occurrence
    void broadcast_action(const visible_move_action& a);
    void add_diplomat(int civ_id, diplomat* d); // inserts or replaces
    // Asks other's diplomat; makes peace when it accepts.
    bool suggest_peace(int civ, int other);
    void declare_war(int civ, int other);
    void make_peace(int civ, int other);
    bool at_war(int civ, int other) const;
    // Points the civilization at a government of the table; unknown ids change nothing.
    void set_government(civilization* c, unsigned int gov_id);
    // Anarchy for anarchy_period rounds.
    void start_revolution(civilization* c);

    // Movement.
    // One step of a unit: move, attack, capture, unload the first cargo or board.
    bool try_move_unit(unit* u, int change_x, int change_y);
    // Whether a land unit may board an own carrier on (x, y).
    bool can_load_at(const unit* u, int x, int y) const;
    // Boards the first own carrier on (x, y) that takes u; uses up u's round.
    void load_at(unit* u, int x, int y);
    // Wakes every cargo unit of a carrier; false when it carries nothing.
    bool wake_cargo(unit* carrier);
    // Moves the carrier's first cargo unit ashore by one step.
    bool unload_first_cargo(unit* carrier, int change_x, int change_y);

    // Turns, rounds and victory.
    // Applies an action of the current civilization; true when accepted.
    bool process_action(int civ_id, const action& a);
    // Passes the turn; true when a round was completed.
    bool next_civ();
    // Decides victory by elimination, domination or, at the round limit, score.
    void check_for_victory();
    // The first civilization in list order holding more than four fifths of the owned land
    // (water and owners outside the list left out), or -1.
    int dominating_civ() const;
    // Every civilization's round update of food, production, money and research.
    void increment_all_resources();
    // Starvation, growth and culture of every city; land is re-claimed on changes.
    void update_cities();
    // Clears every owner and lets every city grab its land again.
    void update_land_ownership();
    // Adds each city's size and culture level to its civilization's score.
    void update_points();

    // Combat and cities.
    // Largest defence bonus (percent) of the city on the defender's tile, 0 without one.
    int city_defence_bonus(const unit* defender) const;
    // Squared attack and defence values; false when no fight can take place.
    bool combat_odds(const unit* attacker, const unit* defender, int& attack, int& defence) const;
    // Fights once; the loser's strength becomes 0.
    void combat(unit* attacker, unit* defender);
    // Hands the city on (x, y) to civilization new_owner (destroys a size-1 city).
    void capture_city(int x, int y, int new_owner);
    // Removes the palace and each other improvement with one chance in three.
    void lose_improvements(city* c);
    // Removes a civilization without cities and settlers from the map.
    void check_civ_destroyed(int civ_index);
};
