// The phases of the random map generator, in the order generate_terrain runs them; each
// draws its random numbers from rand in the order the generator's rules give.
#pragma once

class map;
class sea_distance_field;

// Continents of land with coasts around them, grown from random seeds, on a map just
// filled with ocean. Off a column edge that does not wrap, continents go on growing;
// margin columns of that are kept on the fast grid, the rest aside (any margin gives
// the same continents). Large maps grow them on that many worker threads (-1: as many as
// pay on this machine; 0: none), with the same continents and draws.
void grow_continents(map& m, int margin = 64, int threads = -1);
// Ranges of hills and mountains on land, running sideways and up.
void raise_mountain_ranges(map& m);
// Land terrains that suit each tile's temperature and humidity.
void set_climate_terrain(map& m, sea_distance_field& distances);
// Rivers running downhill from random tiles to the water; rivers already there stay.
void run_rivers(map& m, sea_distance_field& distances);
// Special resources by the rarity the resource table gives each terrain; a tile that
// draws none keeps its resource.
void place_resources(map& m);
