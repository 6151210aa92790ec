// Locks a surface for direct pixel access for the life of the holder, only
// when SDL requires it. Blits must not run while it is held.
#pragma once

#include <SDL.h>

class surface_lock {
public:
    explicit surface_lock(SDL_Surface* s)
        : surface(s), locked(s && SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0),
          usable(s && (!SDL_MUSTLOCK(s) || locked)) {}
    ~surface_lock() {
        if (locked)
            SDL_UnlockSurface(surface);
    }
    surface_lock(const surface_lock&) = delete;
    surface_lock& operator=(const surface_lock&) = delete;
    // False when SDL refused the lock: the pixels must not be touched then.
    bool ok() const { return usable; }

private:
    SDL_Surface* surface;
    bool locked;
    bool usable;
};
