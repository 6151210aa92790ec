// Shrinking (or enlarging) an image with an area-averaging box filter that
// weighs each source pixel by its opacity, so that transparent pixels do not
// darken the edges of roads, rivers and units.
#pragma once

#include <SDL.h>

// A w by h copy of image (both at least 1): every target pixel takes the
// average of the source area it covers, colours weighted by their alpha.
// Opaque images stay opaque and keep their pixel format; images with
// transparency (an alpha channel or a colour key) give a 32-bit image with
// alpha. Null when SDL cannot make the surface or lock the image.
SDL_Surface* scale_image(SDL_Surface* image, int w, int h);

// The side of a picture of `side` pixels drawn at `to` instead of `from`
// pixels per tile: rounded to the nearest pixel, never below 1.
int scaled_side(int side, int to, int from);
