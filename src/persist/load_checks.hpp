// Consistency checks of a freshly loaded map or game, run before anything follows a
// loaded pointer or trusts a loaded index. Each throws damaged_file with the reason.
#pragma once

#include "persist/created_objects.hpp"

class map;
class game_container;

namespace persist {

// Grids of one size (at least 1 by 1), terrain indexes 0..15, owners from -1 below
// civ_limit (any when civ_limit is negative), improvement bits 0..7, resource ids not
// negative, yields within the rule limits, start positions of civilization ids on the map.
void check_map_layers(const map& m, int civ_limit);

// The whole game: every pointer is one of the objects loaded for it (units and cities
// owned by exactly one civilization, types, governments and improvement tables from the
// game's tables or loaded with it), identifiers match their keys and owners, positions
// lie on the map, units stand on the list of their tile unless carried, carriers and
// cargo agree, rule numbers lie within the rule limits and the values that drive the
// round's loops (culture levels, city sizes) within what play reaches.
void check_game(const game_container& g, const created_objects& created);

} // namespace persist
