// The format of surfaces copied onto a target with ordinary stores.
#include "graphics/opaque_surface.hpp"

namespace {

// Derives an alpha mask from the bits the target's colours leave free, such as 0xFF000000 beside
// 8-bit masks filling the low 24; creation and the format check must share it.
Uint32 spare_bits(const SDL_PixelFormat* f) {
    return f->BitsPerPixel == 32 ? ~(f->Rmask | f->Gmask | f->Bmask) : 0;
}

} // namespace

SDL_Surface* make_opaque_surface(const SDL_Surface* target, int w, int h) {
    const SDL_PixelFormat* f = target->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                          f->Bmask, spare_bits(f));
    // A nonzero alpha mask turns blending on, so flags 0 make blits plain copies.
    if (s)
        SDL_SetAlpha(s, 0, SDL_ALPHA_OPAQUE);
    return s;
}

bool opaque_surface_for(const SDL_Surface* s, const SDL_Surface* target) {
    const SDL_PixelFormat* a = s->format;
    const SDL_PixelFormat* b = target->format;
    return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == spare_bits(b);
}
