// The play-test's player: a plain, deterministic policy over the game's own actions.
// Settlers found a city on their start when it allows one, otherwise walk to the best
// free site within their reach; the first military unit explores; cities build settlers
// while the land allows more cities, one defender each, then the cheapest improvement;
// research takes the cheapest advance; no war, no diplomacy. Ties go by a fixed order and
// the only chance is the game's own random source.
#pragma once

#include "engine/playtest_free_land.hpp"
#include "rules/city_improvement.hpp"
#include "world/coord.hpp"

#include <list>
#include <map>
#include <set>
#include <vector>

class game_container;
class civilization;
class unit;
struct action;
class city;

// Steps (at one per tile) within which a settler looks for a site.
constexpr int playtest_site_reach = 6;
// After a refused step, a settler's way to its site may cost by the game's path cost (10
// a step, 4 along a road) at most as much as this many steps beyond the distance.
constexpr int playtest_way_detour = 2;
// Steps within which the explorer looks for unseen land.
constexpr int playtest_explore_reach = 10;
// Free land tiles (unowned land seen within the site reach of a city) per further city.
constexpr int playtest_land_per_city = 9;
// Rounds between two counts of a civilization's free land.
constexpr int playtest_land_recount = 5;
// No civilization plans more cities than this.
constexpr int playtest_max_cities = 32;
// Rounds a settler may fail to step towards its site before it gives the site up.
constexpr int playtest_stuck_rounds = 3;
// Rounds a settler that found no site waits before it looks again.
constexpr int playtest_search_again = 5;
// Actions one turn may take, whatever happens: a turn always ends.
constexpr int playtest_actions_per_turn = 2000;

struct playtest_settler_plan {
    bool on_start = false; // placed on the start: founds where it stands when it may
    bool has_target = false;
    coord target;
    int stuck_rounds = 0;
    int next_search = 0;   // a settler without a site looks again from this round on
    std::list<coord> path; // the way to the target, the next tile first
    bool counted = false;  // already counted as having found no site
};

class playtest_policy {
public:
    int civ = -1;
    int settler_type = -1;     // unit type id, -1 when the ruleset has none
    int military_type = -1;    // the first unit type with strength, -1 when none
    unsigned int explorer = 0; // unit id of the exploring unit, 0 for none
    bool explorer_done = false;
    std::list<coord> explorer_way; // to the tile it explores towards, the next tile first
    int settlers_without_site = 0;
    std::map<unsigned int, playtest_settler_plan> settlers; // by unit id
    // When set, the time the game takes to carry out this policy's actions is added to it
    // (to measure the policy's choices apart from the engine's work).
    double* action_seconds = nullptr;

    // Plays the current civilization's turn (it must be this policy's), without ending it.
    void play_turn(game_container& g);

private:
    int actions_ = 0;
    std::vector<std::pair<unsigned int, unit*>> turn_units_;
    playtest_free_land free_land_;
    // The advance chosen while the civilization knew that many (what it may research
    // changes only with what it knows, which only grows).
    std::size_t research_known_ = std::size_t(-1);
    unsigned int research_choice_ = 0;
    // Per city id: the cheapest improvement while it had these and its civilization knew
    // that many advances.
    struct improvement_choice {
        std::size_t advances = std::size_t(-1); // none chosen yet
        std::set<unsigned int> built;
        unsigned int choice = 0;
    };
    std::map<unsigned int, improvement_choice> improvement_choices_;
    // The game's improvements by cost, then id.
    std::vector<const city_improvement_map::value_type*> improvement_order_;
    unsigned int cheapest_improvement(const civilization& civ, const game_container& g,
                                      const city& c);

    bool act(game_container& g, const action& a);
    void choose_research(civilization& civ, const game_container& g);
    // The cap on cities and settlers is the cities plus one per playtest_land_per_city
    // free land tiles (playtest_free_land, within the site reach, counted every
    // playtest_land_recount rounds), at most playtest_max_cities.
    void choose_production(game_container& g, civilization& civ);
    void move_settler(game_container& g, civilization& civ, unit* u);
    void explore(game_container& g, civilization& civ, unit* u);
    // One step along a path; false when the game refused it or there is no next tile.
    bool step_along(game_container& g, civilization& civ, unit* u, const coord& next);
    bool choose_site(game_container& g, const civilization& civ, const unit* u,
                     playtest_settler_plan& plan);
};
