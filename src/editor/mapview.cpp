// Loading and freeing the view's graphics.
#include "editor/mapview.hpp"

#include "engine/civilization.hpp"
#include "engine/game_container.hpp"

#include <vector>

mapview::mapview(SDL_Surface* screen_, map* game_map, game_container* game_state,
                 const gfx_config& config, TTF_Font* font)
    : screen(screen_), game{game_map, game_state}, resources(make_gui_resources(font, config)) {
    std::vector<color> civ_colors;
    for (const civilization* c : game_state->civs)
        civ_colors.push_back(c ? c->col : color());
    load_tile_images(resources, config, game_state->unit_confs, civ_colors);
}

mapview::~mapview() {
    free_tile_images(resources);
}
