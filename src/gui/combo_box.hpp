// A drop-down choice among strings. Closed it is one row with a down arrow;
// open, its area grows to hold a header and up to max_rows list rows with
// scroll arrows, so the open list is part of the widget's hit test.
#pragma once

#include "gui/widget.hpp"
#include "world/color.hpp"

#include <SDL_ttf.h>
#include <vector>

class combo_box : public widget {
public:
    // Distance between list rows, whatever the row height.
    static constexpr int list_row_step = 16;

    int row_height; // the height given at construction
    std::vector<std::string> items;
    TTF_Font* font; // borrowed
    color background_color;
    color text_color;
    SDL_Surface* surface; // owned; the pre-rendered box for the current state
    int first_shown;      // -1 while closed, else the item in the first list row
    unsigned int selected_index;
    unsigned int max_rows;
    unsigned int rows_shown; // min(items, max_rows), fixed when rendered open

    combo_box(const rect& area, const std::string& name, const std::vector<std::string>& items,
              TTF_Font* font, const color& background_color, const color& text_color,
              unsigned int max_rows);
    ~combo_box() override;

    int draw(SDL_Surface* target) override;
    int handle_input(const SDL_Event& event) override; // always 0
    // The selected item; empty for a box without items.
    std::string get_value() const override;

    bool is_open() const { return first_shown >= 0; }

    // Rebuilds surface (and area.h) for the current state.
    void render();
    // One full-width row at (px, py) of surface showing item i.
    void draw_row(int px, int py, unsigned int i);
    // An outlined triangle in a row_height square at (px, py) of surface.
    void draw_arrow(int px, int py, bool up);

private:
    void open_list();
    void click_open(int ex, int ey);
};
