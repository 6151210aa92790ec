// What a city founded on a start position would yield, by the engine's own rules: the
// citizens placed as the game places them, the tiles' yields with the resources that need
// no advance and the government's cap.
#pragma once

#include "world/coord.hpp"

class map;
struct government;

struct city_yield {
    int food = 0;
    int prod = 0;
    int comm = 0;
    int total() const { return food + prod + comm; }
};

// Land tiles counted around a start, within this many tiles in every direction.
constexpr int balance_land_radius = 3;
// The city size whose yields the balance compares.
constexpr int balance_grown_size = 8;

struct start_balance {
    int civ = -1; // civilization id
    coord tile;
    city_yield founding; // the new city: size 1 on its first land (culture level 1)
    city_yield grown;    // size 8 on its whole work area (culture level 2)
    // The food of that city with its citizens on the eight tiles of most food: the most a
    // start can feed at size 8, whatever the engine's own choice of tiles.
    int most_food = 0;
    int land_nearby = 0; // land positions within balance_land_radius, the start included
};

// The balance of a start of civilization civ at tile, under government gov (null: no cap).
// The city is founded on a copy of the tiles around the start, so m does not change.
start_balance measure_start(const map& m, int civ, const coord& tile, const government* gov);
