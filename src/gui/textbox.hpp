// A single-line text entry: typing appends any character the keyboard gives,
// stored as UTF-8, Backspace removes the last character (its whole UTF-8
// sequence); no selection, no length limit. The text is drawn inside the box;
// one too long for it shows its end, where typing goes and the caret stands.
#pragma once

#include "gui/widget.hpp"
#include "world/color.hpp"

#include <SDL_ttf.h>

class textbox : public widget {
public:
    std::string text;
    TTF_Font* font; // borrowed
    color background_color;
    color text_color;

    textbox(TTF_Font* font, const rect& area, const color& background_color,
            const color& text_color, const std::string& name, const std::string& text);

    int draw(SDL_Surface* target) override; // always 0; without the caret
    // The caret: a line of the text colour just after the text, where typing goes.
    // Drawn by the window that gives this box the keyboard, after draw.
    void draw_caret(SDL_Surface* target) const;
    int caret_x() const; // its screen column
    // Screen column of the text's left edge: 2 pixels in, or further left
    // so that the end of a text wider than the box stays 2 pixels from its right.
    int text_x() const;
    int handle_input(const SDL_Event& event) override; // always 0
    std::string get_value() const override { return text; }

protected:
    // Applies one key-down: Backspace (8) or a character for which accept holds.
    void edit(const SDL_Event& event, bool (*accept)(Uint16 ch));
};
