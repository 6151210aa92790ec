// What a map picture shows its viewer: which tiles are known and in sight,
// which units and city details, which resources, and whether the names of the
// civilizations stand at their start positions. Empty parts show everything.
#pragma once

#include <boost/function.hpp>
#include <set>

class city;
class unit;

struct map_sight {
    // 0 never seen (nothing drawn), 1 seen but not in sight (shaded, no
    // units), 2 in sight.
    boost::function<int(int, int)> visibility;
    // The same for a row at a time, which the map renderer asks for: the
    // visibility of the tiles (xs[i], y), i < n, into out, where a column
    // off the map (below 0 or past its width) gets 0. Empty: visibility tile
    // by tile.
    boost::function<void(int y, const int* xs, int n, unsigned char* out)> row_visibility;
    boost::function<bool(const unit&)> unit_shown;          // the unit drawn on its tile
    boost::function<bool(const city&)> city_details;        // growth and production labels
    const std::set<unsigned int>* known_advances = nullptr; // null: every resource shows
    bool start_positions = false;

    int tile_visibility(int x, int y) const { return visibility ? visibility(x, y) : 2; }
    bool show_unit(const unit& u) const { return unit_shown ? unit_shown(u) : true; }
    bool show_city_details(const city& c) const { return city_details ? city_details(c) : true; }
};
