// SDL 1.2 reports a turn of the mouse wheel as a press and a release of
// button 4 (up) or 5 (down); this tells those apart from real clicks.
#pragma once

#include <SDL.h>

inline bool is_wheel_event(const SDL_Event& e) {
    return (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
           (e.button.button == SDL_BUTTON_WHEELUP || e.button.button == SDL_BUTTON_WHEELDOWN);
}
