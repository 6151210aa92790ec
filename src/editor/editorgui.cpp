// The editor's view forwards drawing and input to its window stack.
#include "editor/editorgui.hpp"

editorgui::editorgui(SDL_Surface* screen_, map* game_map, game_container* game_state,
                     const gfx_config& config, TTF_Font* font, const std::string& ruleset_name)
    : mapview(screen_, game_map, game_state, config, font),
      editor(screen_, &game, &resources, ruleset_name), shown_w(screen_->w), shown_h(screen_->h) {}

int editorgui::draw() {
    if (whole_stack_due)
        editor.draw_chain();
    else
        editor.draw_stack();
    whole_stack_due = false;
    return 0;
}

void editorgui::screen_resized(SDL_Surface* new_screen) {
    screen = new_screen;
    editor.screen_resized(new_screen, shown_w, shown_h);
    shown_w = new_screen->w;
    shown_h = new_screen->h;
    whole_stack_due = true;
}

bool editorgui::tick() {
    editor.tick(SDL_GetTicks());
    // Long work began or ended: the windows beneath are drawn again too.
    if (editor.take_stack_change()) {
        whole_stack_due = true;
        return true;
    }
    return editor.front().timed_change();
}

int editorgui::handle_input(const SDL_Event& event) {
    return editor.dispatch_input(event);
}
