// Consistency checks of a freshly loaded map or game, run before anything follows a
// loaded pointer or trusts a loaded index. Each throws damaged_file with the reason.
#pragma once

#include "persist/created_objects.hpp"

class map;
class game_container;

namespace persist {

// Grids of one size (at least 1 by 1), terrain indexes 0..15, owners from -1 below
// civ_limit (any when civ_limit is negative), improvement bits 0..7, resource ids not
// negative, start positions on the map.
void check_map_layers(const map& m, int civ_limit);

// The whole game: every pointer is one of the objects loaded for it (units and cities
// owned by exactly one civilization, types and governments from the game's tables),
// identifiers match their keys and owners, positions lie on the map, units stand on
// the list of their tile unless carried, carriers and cargo agree.
void check_game(const game_container& g, const created_objects& created);

} // namespace persist
