// The play-test's player: a plain, deterministic policy over the game's own actions.
// Settlers found a city on their start when it allows one, otherwise walk to the best
// free site within their reach; the first military unit explores; cities build settlers
// while the land allows more cities, one defender each, then the cheapest improvement;
// research takes the cheapest advance; no war, no diplomacy. Ties go by a fixed order and
// the only chance is the game's own random source.
#pragma once

#include "world/coord.hpp"

#include <list>
#include <map>
#include <vector>

class game_container;
class civilization;
class unit;
struct action;
class city;

// Steps (at one per tile) within which a settler looks for a site.
constexpr int playtest_site_reach = 6;
// Steps within which the explorer looks for unseen land.
constexpr int playtest_explore_reach = 10;
// Free land tiles (unowned land seen within the site reach of a city) per further city.
constexpr int playtest_land_per_city = 9;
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
    int settlers_without_site = 0;
    std::map<unsigned int, playtest_settler_plan> settlers; // by unit id

    // Plays the current civilization's turn (it must be this policy's), without ending it.
    void play_turn(game_container& g);

private:
    int actions_ = 0;
    std::vector<unsigned int> land_marks_; // per tile: the listing that took it
    unsigned int land_mark_ = 0;
    std::vector<coord> land_near_cities_;     // land within the site reach of a city, once each
    std::vector<unsigned int> listed_cities_; // the city ids that list is of, ascending

    bool act(game_container& g, const action& a);
    void choose_research(civilization& civ, const game_container& g);
    void choose_production(game_container& g, civilization& civ);
    // Unowned land tiles the civilization has seen within the site reach of its cities
    // (each counted once). The cap on cities and settlers is the cities plus one per
    // playtest_land_per_city of them, at most playtest_max_cities.
    long long free_land(const civilization& civ);
    // Adds the land within the site reach of c not yet listed.
    void list_land_near(const civilization& civ, const city& c);
    void move_settler(game_container& g, civilization& civ, unit* u);
    void explore(game_container& g, civilization& civ, unit* u);
    // One step along a path; false when the game refused it or there is no next tile.
    bool step_along(game_container& g, civilization& civ, unit* u, const coord& next);
    bool choose_site(game_container& g, const civilization& civ, const unit* u,
                     playtest_settler_plan& plan);
};
