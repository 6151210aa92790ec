// Runs the handler of the first listed button under a mouse press or release:
// for owners whose buttons react on the press (the text prompt, the palette).
#pragma once

#include "gui/button.hpp"

#include <list>

// Only the first button hit counts, even without a handler; 0 when none is hit
// or the event is no mouse-button event.
int click_button_at(const std::list<button*>& buttons, const SDL_Event& event);
