// Painting the placeholder checkerboard.
#include "graphics/placeholder_tile.hpp"

#include "graphics/draw.hpp"

const color placeholder_light(255, 0, 255);
const color placeholder_dark(0, 0, 0);

SDL_Surface* make_placeholder_tile(const SDL_Surface* like, int w, int h) {
    SDL_Surface* tile = create_surface_like(like, w, h);
    if (!tile)
        return nullptr;
    // A side of 20 starts squares at 0, 8 and 16.
    for (int y = 0; y < h; y += placeholder_square)
        for (int x = 0; x < w; x += placeholder_square)
            draw_rect(tile, x, y, placeholder_square, placeholder_square,
                      placeholder_light_at(x, y) ? placeholder_light : placeholder_dark);
    return tile;
}
