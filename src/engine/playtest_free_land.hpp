// The free land near a civilization's cities: unowned land tiles it has seen within the
// site reach of any of its cities, each tile once, counted every few rounds. The land near
// the cities is listed as cities come (terrain stays as it is during a game); owners and
// what the civilization has seen are read when counting.
#pragma once

#include "world/coord.hpp"

#include <vector>

class civilization;
class city;

class playtest_free_land {
public:
    // The free land within reach of the civilization's cities, as counted at `round`, or
    // at the last count when that was fewer than `every` rounds before. A count lists the
    // land near the cities anew where cities changed: new ones (higher ids) add theirs, a
    // lost one has it all listed again.
    long long count(const civilization& civ, int reach, int round, int every);

private:
    std::vector<unsigned int> marks_; // per tile: the listing that took it
    unsigned int mark_ = 0;
    std::vector<coord> near_;          // land within the reach of a city, once each
    std::vector<unsigned int> listed_; // the city ids near_ is of, ascending
    bool counted_ = false;
    int counted_round_ = 0;
    long long free_ = 0;

    void list_cities(const civilization& civ, int reach);
    void list_near(const civilization& civ, const city& c, int reach);
};
