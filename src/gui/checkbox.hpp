// A checkbox: a framed square that toggles on each click and shows a cross
// while checked; its value is "1" or "0".
#pragma once

#include "gui/button.hpp"
#include "world/color.hpp"

class checkbox : public button {
public:
    SDL_Surface* face; // owned; null when it could not be created
    bool checked;
    color line_color; // frame and cross

    checkbox(const rect& area, const color& fill_color, const color& line_color,
             const std::string& name, bool checked);
    ~checkbox() override;

    // Flips the state; returns 0 so that a click never closes the window.
    int toggle();
    bool is_checked() const { return checked; }

    int draw(SDL_Surface* target) override; // always 0
    std::string get_value() const override;
};
