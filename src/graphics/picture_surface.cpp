// Copying the picture pixel by pixel through the surface's pixel format.
#include "graphics/picture_surface.hpp"

#include "graphics/draw.hpp"
#include "graphics/surface_lock.hpp"

SDL_Surface* surface_from_picture(const rgb_picture& picture, const SDL_Surface* like) {
    SDL_Surface* s = create_surface_like(like, picture.width, picture.height);
    if (!s)
        return nullptr;
    const surface_lock hold(s);
    if (!hold.ok())
        return s;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            sdl_put_pixel(s, x, y, picture.at(x, y));
    return s;
}
