// The editor's view: the editor window as the root of the window stack, drawn
// and fed with events by the main loop.
#pragma once

#include "editor/editor_window.hpp"
#include "editor/mapview.hpp"

#include <string>

class editorgui : public mapview {
public:
    editor_window editor;

    editorgui(SDL_Surface* screen, map* game_map, game_container* game_state,
              const gfx_config& config, TTF_Font* font, const std::string& ruleset_name);

    // The editor window's timed work, then the front-most window of the stack draws.
    int draw() override;
    // Dialogs take the events while open; the editor window's result ends the loop.
    int handle_input(const SDL_Event& event) override;
    bool quit_requested() const { return editor.quit_requested; }
    // The window's close button: asks about unsaved changes first.
    void request_close() { editor.request_close(); }
    // Time-driven work (the recovery copy, the caption), then whether the
    // window in front changes with time alone.
    bool tick();
    // After tick: milliseconds until the editor's next timed change,
    // 0xffffffff when none comes without an event.
    Uint32 next_timer_ms() const { return editor.next_timer_ms(SDL_GetTicks()); }
    // The screen was made again at another size: the windows lay themselves
    // out on it, and the next frame draws the whole window stack.
    void screen_resized(SDL_Surface* new_screen);

private:
    int shown_w, shown_h; // the screen's size the windows are laid out for
    bool whole_stack_due = false;
};
