// Synthetic SDL events for the tests that drive windows and views: mouse
// buttons, mouse motion and key presses, all other fields zero; and a
// wake-up for the event loop's wait.
#pragma once

#include <SDL.h>
#include <cstring>

namespace tess_test {

// An event of the given type, all other fields zero; every member of SDL's
// event union starts with the type, so this one field names it for each.
inline SDL_Event blank_event(Uint8 type) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}

// A button press (SDL_MOUSEBUTTONDOWN) or release (SDL_MOUSEBUTTONUP) at (x, y).
inline SDL_Event mouse_button_event(Uint8 type, int x, int y, Uint8 which) {
    SDL_Event e = blank_event(type);
    e.button.button = which;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = Uint16(x);
    e.button.y = Uint16(y);
    return e;
}

// The mouse moved to (x, y) with the buttons of state held.
inline SDL_Event mouse_motion_event(int x, int y, Uint8 state) {
    SDL_Event e = blank_event(SDL_MOUSEMOTION);
    e.motion.state = state;
    e.motion.x = Uint16(x);
    e.motion.y = Uint16(y);
    return e;
}

// A key-down with its SDL key code, modifiers and translated character.
inline SDL_Event key_down_event(int sym, SDLMod mod, Uint16 unicode) {
    SDL_Event e = blank_event(SDL_KEYDOWN);
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLKey(sym);
    e.key.keysym.mod = mod;
    e.key.keysym.unicode = unicode;
    return e;
}

// An event that asks nothing of the view (a user event the loop drops):
// queued before a pass, it ends the pass's wait at once.
inline void queue_wake_up() {
    SDL_Event e = blank_event(SDL_USEREVENT);
    SDL_PushEvent(&e);
}

} // namespace tess_test
