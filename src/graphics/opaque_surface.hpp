// Off-screen surfaces that are copied onto a target many times a frame
// (composed tiles, terrain strips). SDL copies a surface of exactly the
// target's format with cache-bypassing stores, which makes every later
// read or write of those pixels (borders, blended units, cities) wait for
// memory; a copy from a format that differs only by an unused alpha channel
// is done with ordinary stores and costs less even on its own.
#pragma once

#include <SDL.h>

// An opaque w by h surface with target's colour masks and, on a 32-bit
// target, the spare bits as an alpha channel that blits ignore; null when
// SDL cannot make it.
SDL_Surface* make_opaque_surface(const SDL_Surface* target, int w, int h);
// Whether s has the format make_opaque_surface makes for target.
bool opaque_surface_for(const SDL_Surface* s, const SDL_Surface* target);
