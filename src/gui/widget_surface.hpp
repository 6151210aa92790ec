// Creates the software surfaces that widgets pre-render their faces into:
// 32 bits per pixel, red in the lowest byte, optionally with an alpha byte.
#pragma once

#include <SDL.h>

// Null when SDL cannot create it (or the size is negative). A surface with
// alpha starts fully transparent and blends over what lies beneath.
SDL_Surface* create_widget_surface(int w, int h, bool with_alpha);
