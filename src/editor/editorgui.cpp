// The editor's view forwards drawing and input to its window stack.
#include "editor/editorgui.hpp"

editorgui::editorgui(SDL_Surface* screen_, map* game_map, game_container* game_state,
                     const gfx_config& config, TTF_Font* font, const std::string& ruleset_name)
    : mapview(screen_, game_map, game_state, config, font),
      editor(screen_, &game, &resources, ruleset_name) {}

int editorgui::draw() {
    editor.draw_stack();
    return 0;
}

bool editorgui::tick() {
    editor.tick(SDL_GetTicks());
    return editor.front().timed_change();
}

int editorgui::handle_input(const SDL_Event& event) {
    return editor.dispatch_input(event);
}
