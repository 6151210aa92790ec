// An RGB picture drawn without a screen (a chart) copied onto a surface of the screen's format.
#pragma once

#include "edit/rgb_picture.hpp"

#include <SDL.h>

// A new surface like `like` holding the picture; null when SDL cannot make one.
SDL_Surface* surface_from_picture(const rgb_picture& picture, const SDL_Surface* like);
