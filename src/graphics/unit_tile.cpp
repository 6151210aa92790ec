// Owner-coloured unit images, made on first use and cached per (type, colour).
#include "graphics/unit_tile.hpp"

#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "world/unit.hpp"

#include <cstdio>
#include <utility>

namespace {

// A copy in the display format with alpha; without a video mode (a picture
// drawn off screen) there is no display format, and the copy keeps the
// image's own.
SDL_Surface* drawable_copy(SDL_Surface* image) {
    if (SDL_GetVideoSurface())
        return SDL_DisplayFormatAlpha(image);
    return SDL_ConvertSurface(image, image->format, image->flags);
}

} // namespace

SDL_Surface* get_unit_tile(gui_resources& res, const unit& u, const color& c) {
    const int id = u.uconf_id;
    if (id < 0 || static_cast<std::size_t>(id) >= res.unit_images.size()) {
        std::fprintf(stderr, "Image for Unit ID %d not loaded\n", id);
        return nullptr;
    }
    const std::pair<int, color> key(id, c);
    const auto cached = res.unit_tile_cache.find(key);
    if (cached != res.unit_tile_cache.end())
        return cached->second;
    SDL_Surface* image = res.unit_images[std::size_t(id)];
    SDL_Surface* copy = image ? drawable_copy(image) : nullptr;
    if (!copy) {
        std::fprintf(stderr, "%s: could not load image file for unit '%s'.\n", "get_unit_tile",
                     u.uconf ? u.uconf->unit_name.c_str() : "");
        // Remembered as missing, so the note is not repeated on every frame.
        res.unit_tile_cache[key] = nullptr;
        return nullptr;
    }
    sdl_change_pixel_color(copy, owner_key_color, c);
    res.unit_tile_cache[key] = copy;
    return copy;
}
