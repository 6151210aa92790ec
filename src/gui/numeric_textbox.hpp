// A text box that accepts only the digits 0 to 9 (and Backspace), so it can be
// emptied but never holds a sign, a space or a letter.
#pragma once

#include "gui/textbox.hpp"

class numeric_textbox : public textbox {
public:
    // The initial text is the value in decimal.
    numeric_textbox(TTF_Font* font, const rect& area, const color& background_color,
                    const color& text_color, const std::string& name, int value);

    int handle_input(const SDL_Event& event) override; // always 0
};
