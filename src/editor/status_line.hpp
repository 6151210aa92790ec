// The status lines at the bottom of the editor's sidebar: the tile under the
// pointer (position, terrain, resource and river, whose start position it
// is) and the view (zoom level, map size).
#pragma once

#include <string>
#include <vector>

class game_container;
class map;

// The lines from the top down. For a tile inside the map: "Tile X, Y", the
// terrain's name, its resource and river ("Wheat, river", "Wheat", "River",
// or empty), "Start: " and the civilization's name (or empty); then always
// "Zoom: N px" and "Map: W x H". Without a tile (x < 0 or off the grid) only
// the last two.
std::vector<std::string> status_lines(const map& m, const game_container& game, int x, int y,
                                      int zoom);

// The name of terrain t, of resource id and of civilization civ as the
// status lines give them ("Terrain 7", "Resource 9", "civilization 4" for
// those the tables lack).
std::string terrain_name(const map& m, int t);
std::string resource_name(const map& m, int id);
std::string civ_name(const game_container& game, int civ);
