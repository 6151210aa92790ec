// The help overlay (F1 or ?): every key and mouse action of help_groups on a
// panel over the map, in two columns of groups; any key or click closes it.
#pragma once

#include "gui/rect.hpp"
#include "gui/window.hpp"

#include <SDL_ttf.h>

class help_overlay : public window {
public:
    help_overlay(SDL_Surface* screen, TTF_Font* font);

    // 1 (close) on any key or mouse button press but the wheel.
    int handle_input(const SDL_Event& event) override;
    // The panel, then the flip; 1 when the flip fails.
    int draw() override;
    // Where the panel lies on the screen: centred, as tall as its rows.
    rect area() const;

private:
    TTF_Font* font; // borrowed
    int line_h() const;
    int column_rows() const; // the rows of the taller column, titles counted
};
