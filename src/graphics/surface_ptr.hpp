// An owning holder for SDL surfaces, so that early returns free what a
// function loaded; release() hands the surface on to its final owner.
#pragma once

#include <SDL.h>
#include <memory>

struct surface_deleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using surface_ptr = std::unique_ptr<SDL_Surface, surface_deleter>;
