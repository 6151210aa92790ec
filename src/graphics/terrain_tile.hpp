// Paints one map tile's ground: terrain, rivers, improvements, the special
// resource and, for tiles seen but not in sight, a checkerboard shade. A
// terrain without image is painted as the placeholder, and said once.
#pragma once

#include <SDL.h>
#include <map>
#include <set>

class map;
struct gui_resources;

// Whether resource r shows to a viewer who knows known_advances (null: all).
bool resource_known(const map& m, int r, const std::set<unsigned int>* known_advances);

// The first time terrain t turns out to have no image, prints
// "Terrain at %d not loaded at (%d, %d)\n" with t and the tile (x, y).
void note_missing_terrain(const gui_resources& res, int t, int x, int y);

// The image of terrain t, or for a terrain without one the placeholder (in
// the format of `like`), after its note. Null only when even the placeholder
// cannot be made.
SDL_Surface* terrain_image(const gui_resources& res, int t, int x, int y, const SDL_Surface* like);

// Draws tile (x, y) of m with its top-left corner at pixel (px, py) of surface.
// known_advances, when given, hides resources whose advance is not in it.
// 0 on success; 1 after printing why a layer failed (nothing later is drawn).
int draw_terrain_tile(int x, int y, int px, int py, bool shaded, const map& m,
                      const gui_resources& res, const std::map<int, SDL_Surface*>& resource_images,
                      bool draw_improvements, bool draw_resources,
                      const std::set<unsigned int>* known_advances, SDL_Surface* surface);
