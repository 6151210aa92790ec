// A window that borrows the shared game data (map and game state) and the
// loaded graphics; the map display, the editor and the text prompt are ones.
#pragma once

#include "gui/window.hpp"

struct game_data;
struct gui_resources;

class tessaria_window : public window {
public:
    game_data* game;          // borrowed
    gui_resources* resources; // borrowed

    tessaria_window(SDL_Surface* screen, game_data* game, gui_resources* resources);
};
