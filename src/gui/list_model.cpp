// Moving through a list: the selection held inside it and in view, the top
// row no further than the last page.
#include "gui/list_model.hpp"

#include <algorithm>

// The clamped entries is what selected is checked against, which works because entries is declared
// before selection. An index outside the list becomes -1, and top stays 0 whatever is selected, so
// the initial selection may start out of view.
list_model::list_model(int count, int rows, int selected)
    : entries(std::max(0, count)), shown(std::max(1, rows)),
      selection(selected >= 0 && selected < entries ? selected : -1) {}

void list_model::select(int index) {
    if (entries == 0)
        return;
    selection = std::max(0, std::min(index, entries - 1));
    if (selection < top)
        scroll_to(selection);
    else if (selection >= top + shown)
        scroll_to(selection - shown + 1);
}

void list_model::scroll_to(int index) {
    // The inner limit stops at the last full page: 10 entries in 4 rows give a top of at most 6.
    // With fewer entries than rows that limit is negative, and the outer max brings it back to 0.
    top = std::max(0, std::min(index, entries - shown));
}

bool list_model::move_by_key(SDLKey key) {
    const int from = selection < 0 ? top : selection;
    switch (key) {
    case SDLK_UP:
        select(selection < 0 ? top : selection - 1);
        return true;
    case SDLK_DOWN:
        select(selection < 0 ? top : selection + 1);
        return true;
    case SDLK_PAGEUP:
        // The target may lie before the first entry or, for Page Down, past the last; select
        // clamps it.
        select(from - shown);
        return true;
    case SDLK_PAGEDOWN:
        select(from + shown);
        return true;
    case SDLK_HOME:
        select(0);
        return true;
    case SDLK_END:
        select(entries - 1);
        return true;
    default:
        return false;
    }
}

bool list_model::turn_wheel(Uint8 button) {
    if (button == SDL_BUTTON_WHEELUP)
        scroll_by(-wheel_rows);
    else if (button == SDL_BUTTON_WHEELDOWN)
        scroll_by(wheel_rows);
    else
        return false;
    return true;
}

int list_model::choice() {
    if (selection < 0)
        return -1;
    if (in_view(selection))
        return selection;
    select(selection);
    return -1;
}
