// Phases of the random map generator that also run on their own, on a map whose terrain is
// already there; each draws its random numbers from rand in the order the generator's rules
// give.
#pragma once

class map;
class sea_distance_field;

// Rivers running downhill from random tiles to the water; rivers already there stay.
void run_rivers(map& m, sea_distance_field& distances);
// Special resources by the rarity the resource table gives each terrain; a tile that draws
// none keeps its resource.
void place_resources(map& m);
