// tessaria_window only stores what it borrows.
#include "gui/tessaria_window.hpp"

tessaria_window::tessaria_window(SDL_Surface* screen_, game_data* game_, gui_resources* resources_)
    : window(screen_), game(game_), resources(resources_) {}
