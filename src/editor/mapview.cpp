// Loading and freeing the view's graphics.
#include "editor/mapview.hpp"

#include "engine/civilization.hpp"
#include "engine/game_container.hpp"

#include <vector>

namespace {

// Whether every pixel of a 32-bit surface with an alpha channel is opaque.
bool fully_opaque(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (f->BytesPerPixel != 4 || f->Amask == 0)
        return false;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
        return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w && opaque; ++x)
            opaque = (row[x] & f->Amask) == f->Amask;
    }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    return opaque;
}

// Terrain images without any transparency are drawn without blending: the
// same pixels at a fraction of the cost, and known to cover their tile (so the
// map need not be cleared beneath). The surface keeps its format: a copy in
// the screen's own format would be written with cache-bypassing stores,
// which makes the blends drawn over it afterwards slower.
void drop_unused_alpha(std::vector<SDL_Surface*>& images) {
    for (SDL_Surface* image : images)
        if (image && (image->flags & SDL_SRCALPHA) && fully_opaque(image))
            SDL_SetAlpha(image, 0, SDL_ALPHA_OPAQUE);
}

} // namespace

mapview::mapview(SDL_Surface* screen_, map* game_map, game_container* game_state,
                 const gfx_config& config, TTF_Font* font)
    : screen(screen_), game{game_map, game_state}, resources(make_gui_resources(font, config)) {
    std::vector<color> civ_colors;
    for (const civilization* c : game_state->civs)
        civ_colors.push_back(c ? c->col : color());
    load_tile_images(resources, config, game_state->unit_confs, civ_colors);
    drop_unused_alpha(resources.terrain_images);
}

mapview::~mapview() {
    free_tile_images(resources);
}
