// Press-or-release hit test over a list of buttons.
#include "gui/click_button_at.hpp"

int click_button_at(const std::list<button*>& buttons, const SDL_Event& event) {
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP)
        return 0;
    for (button* b : buttons) {
        if (b->area.contains(event.button.x, event.button.y))
            return b->on_click ? b->on_click() : 0;
    }
    return 0;
}
