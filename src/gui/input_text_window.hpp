// The text prompt: a question, one entry box that always has the keyboard,
// and OK and Cancel buttons that react on the press. Return or keypad Enter
// act as OK, Escape as Cancel.
#pragma once

#include "gui/button.hpp"
#include "gui/tessaria_window.hpp"
#include "gui/textbox.hpp"
#include "world/color.hpp"

#include <boost/function.hpp>
#include <list>
#include <string>

typedef boost::function<int(const std::string&)> prompt_handler;

class input_text_window : public tessaria_window {
public:
    rect area;
    std::string prompt;         // may be empty
    std::list<button*> buttons; // OK and Cancel, owned
    color background_color;
    color text_color;
    prompt_handler on_ok;     // receives the entered text; non-zero closes
    prompt_handler on_cancel; // likewise
    textbox entry;            // named "textbox"

    input_text_window(SDL_Surface* screen, game_data* game, gui_resources* resources,
                      const rect& area, const std::string& prompt, const std::string& initial_text,
                      const color& background_color, const color& button_color,
                      const color& text_color, const prompt_handler& on_ok,
                      const prompt_handler& on_cancel);
    ~input_text_window() override;

    int handle_input(const SDL_Event& event) override;
    int draw() override; // paint, then the flip; always 0
    // The background, the prompt, the entry and the buttons, inside area only.
    void paint();
    // Moves the prompt, its entry and its buttons to stay centred on the new screen.
    void screen_resized(SDL_Surface* new_screen, int old_w, int old_h) override;

    int press_ok();
    int press_cancel();
};
