// The row canvas: row-by-row copies, clipped fills and the runs put onto the target.
#include "graphics/row_canvas.hpp"

#include "graphics/draw.hpp"

#include <algorithm>
#include <cstring>

namespace {

// Gathers pixels in a strip of memory and blits the marked columns to the target together. prepare
// has to succeed before anything is drawn, since copy, copy_pixels and fill use the surface
// unchecked. copy sends a source that takes accepts through copy_pixels and leaves the rest to
// SDL. Drawing does not record what was drawn: the caller widens the waiting span with mark, and
// put blits that span and empties it.
bool same_format(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask;
}

// Copies h rows of n 32-bit pixels, keeping the bits of mask (the spare
// byte of a copy's format is dropped, as SDL's blit drops it); the common
// tile widths get loops of a fixed length, which the compiler turns into a
// few vector moves.
template <int n>
void copy_rows(Uint8* to, int to_pitch, const Uint8* from, int from_pitch, int h, Uint32 mask) {
    for (int y = 0; y < h; ++y, to += to_pitch, from += from_pitch) {
        Uint32 row[n];
        // Going through a local array with memcpy asks no alignment of either pointer and breaks
        // no aliasing rule.
        std::memcpy(row, from, sizeof row);
        for (int k = 0; k < n; ++k)
            row[k] &= mask;
        std::memcpy(to, row, sizeof row);
    }
}

void copy_rows(Uint8* to, int to_pitch, const Uint8* from, int from_pitch, int n, int h,
               Uint32 mask) {
    switch (n) {
    case 4:
        return copy_rows<4>(to, to_pitch, from, from_pitch, h, mask);
    case 8:
        return copy_rows<8>(to, to_pitch, from, from_pitch, h, mask);
    case 16:
        return copy_rows<16>(to, to_pitch, from, from_pitch, h, mask);
    case 32:
        return copy_rows<32>(to, to_pitch, from, from_pitch, h, mask);
    default:
        for (int y = 0; y < h; ++y, to += to_pitch, from += from_pitch)
            for (int k = 0; k < n; ++k) {
                Uint32 pixel;
                std::memcpy(&pixel, from + 4 * k, 4);
                pixel &= mask;
                std::memcpy(to + 4 * k, &pixel, 4);
            }
    }
}

} // namespace

row_canvas::~row_canvas() {
    SDL_FreeSurface(surface);
}

bool row_canvas::prepare(const SDL_Surface* target, int w, int h) {
    // A run still waiting is dropped here, so it has to be put before the canvas is prepared
    // again.
    pending_from = pending_to = 0;
    const bool usable = target->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(target) &&
                        !(target->flags & SDL_HWSURFACE) && w > 0 && h > 0;
    if (!usable) {
        SDL_FreeSurface(surface);
        surface = nullptr;
        return false;
    }
    // A canvas that still fits is reused with its old pixels; nothing clears it.
    if (surface && surface->w == w && surface->h == h) {
        const SDL_PixelFormat* f = target->format;
        const SDL_PixelFormat* own = surface->format;
        if (own->Rmask == f->Rmask && own->Gmask == f->Gmask && own->Bmask == f->Bmask)
            return true;
    }
    SDL_FreeSurface(surface);
    surface = create_surface_like(target, w, h);
    return surface != nullptr;
}

bool row_canvas::copy(SDL_Surface* from, const SDL_Rect& area, int x) {
    // Clips at the right and bottom: 32 columns copied to x = 90 of a 100-wide canvas become 10.
    // Nothing left to copy counts as success.
    const int w = std::min<int>(area.w, surface->w - x), h = std::min<int>(area.h, surface->h);
    if (w <= 0 || h <= 0 || x < 0)
        return true;
    // An area reaching outside the source goes to SDL, which clips it, because the plain copy
    // would read beyond the pixels.
    if (!takes(from) || area.x < 0 || area.y < 0 || area.x + w > from->w || area.y + h > from->h) {
        SDL_Rect source = area, to = {Sint16(x), 0, 0, 0};
        return SDL_BlitSurface(from, &source, surface, &to) == 0;
    }
    const Uint8* src = static_cast<const Uint8*>(from->pixels) + area.y * from->pitch + area.x * 4;
    copy_pixels(src, from->pitch, x, w, h);
    return true;
}

bool row_canvas::takes(const SDL_Surface* from) const {
    // Blending or a colour key makes a blit's result depend on more than the source bits, so a
    // plain copy would differ.
    if (!surface || !from || SDL_MUSTLOCK(from) || (from->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)))
        return false;
    const SDL_PixelFormat* f = from->format;
    const SDL_PixelFormat* own = surface->format;
    // The target's format, or a copy's (its spare byte dropped) onto a target without alpha.
    return same_format(f, own) ||
           (f->BytesPerPixel == 4 && own->Amask == 0 && f->Rmask == own->Rmask &&
            f->Gmask == own->Gmask && f->Bmask == own->Bmask);
}

void row_canvas::copy_pixels(const Uint8* src, int pitch, int x, int w, int h) {
    Uint8* dst = static_cast<Uint8*>(surface->pixels) + x * 4;
    const SDL_PixelFormat* own = surface->format;
    // Only the height is clamped; x + w must already fit the canvas. The mask joins the channels
    // in use: without alpha, 8-bit channels in the low three bytes give 0x00FFFFFF, which clears
    // the spare byte.
    copy_rows(dst, surface->pitch, src, pitch, w, std::min(h, surface->h),
              own->Rmask | own->Gmask | own->Bmask | own->Amask);
}

void row_canvas::fill(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    // The far edges are taken from the unclipped x and y, so x = -3 with w = 10 fills columns 0 to
    // 6.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, surface->w), y1 = std::min(y + h, surface->h);
    if (x1 <= x0 || y1 <= y0)
        return;
    const Uint32 pixel = SDL_MapRGB(surface->format, r, g, b);
    for (int row = y0; row < y1; ++row) {
        Uint32* p =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + row * surface->pitch);
        std::fill(p + x0, p + x1, pixel);
    }
}

void row_canvas::mark(int from, int to) {
    // An empty span is replaced, not merged, or its 0 would stretch every run back to column 0.
    if (!pending()) {
        pending_from = from;
        pending_to = to;
        return;
    }
    // The span has no holes: marking 0..32 and then 64..96 gives 0..96, so the columns between are
    // put as well and must hold valid pixels.
    pending_from = std::min(pending_from, from);
    pending_to = std::max(pending_to, to);
}

bool row_canvas::put(SDL_Surface* target, int left, int top) {
    if (!pending())
        return true;
    SDL_Rect from = {Sint16(pending_from), 0, Uint16(pending_to - pending_from),
                     Uint16(surface->h)};
    SDL_Rect to = {Sint16(left + pending_from), Sint16(top), 0, 0};
    // Cleared once the rectangles are built and before the blit, so a failed run is not tried
    // again.
    pending_from = pending_to = 0;
    return SDL_BlitSurface(surface, &from, target, &to) == 0;
}
