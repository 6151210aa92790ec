// A window that borrows the shared game data (map and game state) and the
// loaded graphics; the map display, the editor and the text prompt are ones.
#pragma once

#include "edit/game_data.hpp"
#include "gui/window.hpp"

struct gui_resources;

class tessaria_window : public window {
public:
    game_data* game;          // borrowed
    gui_resources* resources; // borrowed

    tessaria_window(SDL_Surface* screen, game_data* game, gui_resources* resources);
};
