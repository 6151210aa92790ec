// Shrinking the loaded images in place.
#include "maptool/scaled_art.hpp"

#include "graphics/gui_resources.hpp"

#include <SDL_rotozoom.h>

namespace {

void shrink(SDL_Surface*& image, int factor) {
    if (!image || factor <= 1)
        return;
    SDL_Surface* small = shrinkSurface(image, factor, factor);
    if (!small)
        return; // the full-size image stays; it is clipped to its tile when drawn
    SDL_FreeSurface(image);
    image = small;
}

} // namespace

void shrink_tile_images(gui_resources& res, int tile) {
    const int factor = tile > 0 ? res.tile_w / tile : 1;
    for (auto* list : {&res.terrain_images, &res.road_images, &res.river_images, &res.unit_images,
                       &res.city_images})
        for (SDL_Surface*& image : *list)
            shrink(image, factor);
    shrink(res.irrigation_image, factor);
    shrink(res.mine_image, factor);
    for (auto& entry : res.resource_images)
        shrink(entry.second, factor);
    res.tile_w = res.tile_h = tile;
}
