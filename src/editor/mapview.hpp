// The base of the program's views: the screen, the game data pair and the
// loaded graphics that every window borrows. Building it loads every image;
// destroying it frees them.
#pragma once

#include "edit/game_data.hpp"
#include "graphics/gui_resources.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

class mapview {
public:
    SDL_Surface* screen; // borrowed
    game_data game;
    gui_resources resources;

    // Loads the images for the unit types and civilizations the game state
    // holds now; they are not reloaded later.
    mapview(SDL_Surface* screen, map* game_map, game_container* game_state,
            const gfx_config& config, TTF_Font* font);
    virtual ~mapview();
    mapview(const mapview&) = delete;
    mapview& operator=(const mapview&) = delete;

    virtual int draw() { return 0; }
    // Non-zero ends the main loop; a bare view ends it at the first event.
    virtual int handle_input(const SDL_Event&) { return 1; }
};
