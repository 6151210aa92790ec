// The loaded graphics set: every image, the font and the tile size that the
// windows draw with. The view loads and frees the images (load_tile_images and
// free_tile_images); gui_resources itself frees only its unit tile cache and
// the placeholder it made, and its copies scaled to other tile sizes.
#pragma once

#include "graphics/gfx_config.hpp"
#include "rules/unit_configuration.hpp"
#include "world/color.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <map>
#include <set>
#include <utility>
#include <vector>

constexpr int tile_width = 32;
constexpr int tile_height = 32;
// The colour that stands for the owner's colour in unit and city images.
const color owner_key_color(0, 255, 255);

struct gui_resources {
    std::vector<SDL_Surface*> terrain_images;
    SDL_Surface* irrigation_image = nullptr;
    SDL_Surface* mine_image = nullptr;
    std::vector<SDL_Surface*> road_images;  // 9 slots
    std::vector<SDL_Surface*> river_images; // 5 slots
    int tile_w;
    int tile_h;
    std::vector<SDL_Surface*> unit_images; // one slot per unit type
    std::map<std::pair<int, color>, SDL_Surface*> unit_tile_cache;
    TTF_Font* font;                        // borrowed
    std::vector<SDL_Surface*> city_images; // one per civilization, coloured
    std::map<int, SDL_Surface*> resource_images;
    SDL_Surface* food_icon;
    SDL_Surface* prod_icon;
    SDL_Surface* comm_icon;
    // Copies of the images scaled to other tile sizes, by (tile_w, tile_h),
    // made on first use by art_at (zoomed_art.hpp); owned.
    std::map<std::pair<int, int>, gui_resources*> zoomed;
    // Made and noted while drawing: the stand-in for missing terrain images
    // (made on first need, freed here), and the terrain ids whose missing
    // image was reported on the console, so that each is reported once.
    mutable SDL_Surface* placeholder = nullptr;
    mutable std::set<int> missing_terrain_noted;

    gui_resources(TTF_Font* font, int tile_w, int tile_h, SDL_Surface* food_icon,
                  SDL_Surface* prod_icon, SDL_Surface* comm_icon);
    // Frees the unit tile cache, the placeholder and the scaled copies.
    ~gui_resources();
    gui_resources(const gui_resources&) = delete;
    gui_resources& operator=(const gui_resources&) = delete;
};

// Loads the commerce, production and food icons (in that order) and builds the
// resources around them with 32 x 32 tiles.
gui_resources make_gui_resources(TTF_Font* font, const gfx_config& config);

// Loads terrain, improvement, road, river, unit, city and resource images.
// unit_types gives the number of unit slots and the names for the notes;
// civ_colors gives one coloured city image each.
void load_tile_images(gui_resources& res, const gfx_config& config,
                      const unit_configuration_map& unit_types,
                      const std::vector<color>& civ_colors);

// Frees every image that load_tile_images and make_gui_resources loaded, and
// the scaled copies made from them.
void free_tile_images(gui_resources& res);
