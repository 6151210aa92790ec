// The free land near a civilization's cities: unowned land tiles it has seen within the
// site reach of any of its cities, each tile once. The land near the cities is listed as
// cities come (terrain stays as it is during a game); owners and what the civilization has
// seen are read when counting, and a count goes only as far as its question needs.
#pragma once

#include "world/coord.hpp"

#include <vector>

class civilization;
class city;

class playtest_free_land {
public:
    // Starts a round of questions (a turn): the list follows the cities, new ones (higher
    // ids) adding their land, a lost one having it listed anew; the count starts over.
    void begin(const civilization& civ, int reach);
    // Whether at least `needed` of the listed tiles are free, counting on from where the
    // last question since begin() stopped.
    bool at_least(const civilization& civ, long long needed);

private:
    std::vector<unsigned int> marks_; // per tile: the listing that took it
    unsigned int mark_ = 0;
    std::vector<coord> near_;          // land within the reach of a city, once each
    std::vector<unsigned int> listed_; // the city ids near_ is of, ascending
    std::size_t counted_ = 0;          // tiles of near_ looked at since begin()
    long long free_ = 0;               // free ones among them

    void list_near(const civilization& civ, const city& c, int reach);
};
