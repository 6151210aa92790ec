// Combo boxes: rendered anew on every state change, blitted otherwise.
#include "gui/combo_box.hpp"

#include "graphics/draw.hpp"
#include "gui/widget_surface.hpp"

#include <algorithm>

// Keeps a pre-rendered picture of the box for its current state and only blits it when drawing.
// first_shown carries the state: -1 is closed, anything else is the first listed item. A click
// goes from handle_input to open_list or click_open, which change the state, and then to render,
// which rebuilds the picture and the height used by the next hit test. A box without items is not
// rendered and ignores clicks.
combo_box::combo_box(const rect& area_, const std::string& name_,
                     const std::vector<std::string>& items_, TTF_Font* font_,
                     const color& background_color_, const color& text_color_,
                     unsigned int max_rows_)
    : widget(name_, area_), row_height(area_.h), items(items_), font(font_),
      background_color(background_color_), text_color(text_color_), surface(nullptr),
      first_shown(-1), selected_index(0), max_rows(max_rows_), rows_shown(0) {
    if (!items.empty())
        render();
}

combo_box::~combo_box() {
    SDL_FreeSurface(surface);
}

int combo_box::draw(SDL_Surface* target) {
    return draw_image(area.x, area.y, surface, target) != 0 ? 1 : 0;
}

std::string combo_box::get_value() const {
    return selected_index < items.size() ? items[selected_index] : std::string();
}

void combo_box::render() {
    SDL_FreeSurface(surface);
    surface = nullptr;
    const int r = row_height;
    if (!is_open()) {
        area.h = r;
        surface = create_widget_surface(area.w, r, true);
        if (!surface)
            return;
        draw_row(0, 0, selected_index);
        draw_arrow(area.w - r, 0, false);
        return;
    }
    // Example: 10 items, max_rows 4 and row height 16 give 4 list rows and a height of 80, header
    // included.
    rows_shown = std::min<unsigned int>(items.size(), max_rows);
    area.h = int(rows_shown + 1) * r;
    surface = create_widget_surface(area.w, area.h, true);
    if (!surface)
        return;
    draw_row(0, 0, selected_index);
    for (unsigned int k = 1; k <= rows_shown; ++k)
        draw_row(0, list_row_step * int(k), unsigned(first_shown) + k - 1);
    // Drawn after the rows, whose full-width background would cover them. click_open tests the
    // same squares, so both must change together.
    draw_arrow(area.w - r, 0, false);
    draw_arrow(area.w - r, r, true);
    draw_arrow(area.w - r, area.h - r, false);
}

void combo_box::draw_row(int px, int py, unsigned int i) {
    draw_rect(surface, px, py, area.w, row_height, background_color);
    if (i < items.size())
        draw_text(surface, font, items[i].c_str(), px + 2, py + 2, Uint8(text_color.r),
                  Uint8(text_color.g), Uint8(text_color.b), false);
}

// yb is the flat edge and ya the tip. Example: with r 16 at (0, 0), a down arrow runs from (2, 2)
// to (14, 2) with its tip at (8, 14).
void combo_box::draw_arrow(int px, int py, bool up) {
    const int r = row_height;
    const int yb = up ? py + r - 2 : py + 2;
    const int ya = up ? py + 2 : py + r - 2;
    draw_line(surface, px + 2, yb, px + r - 2, yb, text_color);
    draw_line(surface, px + 2, yb, px + r / 2, ya, text_color);
    draw_line(surface, px + r - 2, yb, px + r / 2, ya, text_color);
}

int combo_box::handle_input(const SDL_Event& event) {
    if (event.type != SDL_MOUSEBUTTONUP || items.empty())
        return 0;
    const int ex = event.button.x, ey = event.button.y;
    if (!area.contains(ex, ey))
        return 0;
    // Past this point items is not empty, which the clamp in click_open relies on.
    if (is_open())
        click_open(ex, ey);
    else
        open_list();
    render();
    return 0;
}

// Starts the list at the selected item, or, when fewer than max_rows items
// follow it, max_rows items before it (or at the first item).
void combo_box::open_list() {
    first_shown = int(selected_index);
    // The indices are unsigned, so the comparison keeps the subtraction from wrapping. Example: 4
    // items, max_rows 4 and item 2 selected start the list at 0.
    if (items.size() - selected_index < max_rows)
        first_shown = selected_index > max_rows ? int(selected_index - max_rows) : 0;
}

// The header closes the list without a choice and the arrows scroll by one. The item test comes
// last and leaves out the arrow column, so a click between the arrows changes nothing.
void combo_box::click_open(int ex, int ey) {
    const int x = area.x, y = area.y, w = area.w, r = row_height;
    const int count = int(items.size());
    if (rect(x, y, w, r).contains(ex, ey)) {
        first_shown = -1;
    } else if (rect(x + w - r, y + r, r, r).contains(ex, ey)) {
        // Stops at 0, since -1 would close the list.
        first_shown = std::max(first_shown - 1, 0);
    } else if (rect(x + w - r, y + area.h - r, r, r).contains(ex, ey)) {
        ++first_shown;
        // Stops at the last full page: 10 items with 4 rows never start beyond 6.
        if (first_shown + int(rows_shown) >= count)
            first_shown = count - int(rows_shown);
    } else if (ex < x + w - r) {
        // Inverts the row formula in render. Example: 40 pixels down with first_shown 3 gives 40 /
        // 16 + 3 - 1, item 4, which is the second list row.
        const int i = (ey - y) / list_row_step + first_shown - 1;
        selected_index = unsigned(std::clamp(i, 0, count - 1));
        first_shown = -1;
    }
}
