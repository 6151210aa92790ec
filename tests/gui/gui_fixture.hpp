// Shared set-up of the toolkit tests: one dummy-driver screen and the font for
// the whole program, and builders of the synthetic SDL events the tests send.
#pragma once

#include "world/color.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace gui_test {

SDL_Surface* screen();
TTF_Font* font();

SDL_Event mouse(Uint8 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT);
inline SDL_Event press(int x, int y) {
    return mouse(SDL_MOUSEBUTTONDOWN, x, y);
}
inline SDL_Event release(int x, int y) {
    return mouse(SDL_MOUSEBUTTONUP, x, y);
}
// A key-down with its SDL key code and translated character.
SDL_Event key(int sym, Uint16 unicode = 0);
// A key-down of a typed character whose key code is the character itself.
inline SDL_Event typed(char c) {
    return key(c, Uint16(static_cast<unsigned char>(c)));
}

// The alpha byte of a pixel of a 32-bit surface.
Uint8 alpha_at(SDL_Surface* s, int x, int y);
// Per-pixel alpha blits round each channel by up to one step.
::testing::AssertionResult blended_close(const color& expected, const color& got);
// Clears the screen to a colour the widgets under test never use.
void clear_screen(const color& c = color(1, 2, 3));

} // namespace gui_test
