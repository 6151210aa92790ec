// The tile writer: row-by-row copies and fills into the target, clipped.
#include "graphics/tile_writer.hpp"

#include "graphics/pixel_rows.hpp"

#include <algorithm>

namespace {

// Writes one row of tiles into a 32-bit surface, by direct memory copies where the source format
// allows and by blits otherwise. prepare must accept a target first, then move_to places the row
// and works out which part of it lies inside the clip rectangle; copy, copy_pixels and fill cut
// their work to that window. The window is in row coordinates, so each write adds left and top
// back on. Two surfaces count as the same format when pixel size and the four masks agree, since a
// raw copy converts nothing.
bool same_format(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask;
}

} // namespace

// The target must not be null. An unusable one leaves the writer inactive with an empty row. The
// window is not computed here, so move_to has to follow before anything is written.
bool tile_writer::prepare(SDL_Surface* target_, int w, int h) {
    const bool usable = target_->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(target_) &&
                        !(target_->flags & SDL_HWSURFACE) && target_->pixels && w > 0 && h > 0;
    target = usable ? target_ : nullptr;
    row_w = usable ? w : 0;
    row_h = usable ? h : 0;
    if (usable) {
        const SDL_PixelFormat* f = target->format;
        // Includes the alpha bits, so a target with alpha keeps them while a spare byte is masked
        // off.
        mask = f->Rmask | f->Gmask | f->Bmask | f->Amask;
    }
    return usable;
}

// Needs an active writer. Example: with left -10, a row 200 wide and a clip from 0 to 100, x0 is
// 10 and x1 is 110. Changing the clip rectangle later needs another call.
void tile_writer::move_to(int left_, int top_) {
    left = left_;
    top = top_;
    const SDL_Rect& clip = target->clip_rect;
    x0 = std::max(0, clip.x - left);
    x1 = std::min(row_w, clip.x + int(clip.w) - left);
    y0 = std::max(0, clip.y - top);
    y1 = std::min(row_h, clip.y + int(clip.h) - top);
}

bool tile_writer::copy(SDL_Surface* from, const SDL_Rect& area, int x) {
    const int w = std::min<int>(area.w, row_w - x), h = std::min<int>(area.h, row_h);
    if (w <= 0 || h <= 0 || x < 0)
        return true;
    // takes comes first because it rejects a null source before its size is read. An area reaching
    // outside the source also goes to the blit, which clips it; the direct copy has no such check.
    if (!takes(from) || area.x < 0 || area.y < 0 || area.x + w > from->w || area.y + h > from->h) {
        // Cut to the row as a copy would be, then blitted with the target's clipping.
        SDL_Rect source = {area.x, area.y, Uint16(w), Uint16(h)};
        SDL_Rect to = {Sint16(left + x), Sint16(top), 0, 0};
        return SDL_BlitSurface(from, &source, target, &to) == 0;
    }
    const Uint8* src = static_cast<const Uint8*>(from->pixels) + area.y * from->pitch + area.x * 4;
    copy_pixels(src, from->pitch, x, w, h);
    return true;
}

bool tile_writer::takes(const SDL_Surface* from) const {
    // Per-surface alpha needs blending and a colour key needs pixels skipped, neither of which a
    // raw copy does.
    if (!target || !from || SDL_MUSTLOCK(from) || (from->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)))
        return false;
    const SDL_PixelFormat* f = from->format;
    const SDL_PixelFormat* own = target->format;
    // The target's format, or a copy's (its spare byte dropped) onto a target without alpha.
    return same_format(f, own) ||
           (f->BytesPerPixel == 4 && own->Amask == 0 && f->Rmask == own->Rmask &&
            f->Gmask == own->Gmask && f->Bmask == own->Bmask);
}

void tile_writer::copy_pixels(const Uint8* src, int pitch, int x, int w, int h) {
    const int from_x = std::max(x, x0), to_x = std::min(x + w, x1);
    const int rows = std::min(h, y1) - y0;
    if (to_x <= from_x || rows <= 0)
        return;
    // Skips the source pixels that fall outside the window. Example: x 32, x0 40 and y0 3 skip
    // three source rows and 8 pixels, or 32 bytes.
    src += y0 * pitch + (from_x - x) * 4;
    Uint8* dst =
        static_cast<Uint8*>(target->pixels) + (top + y0) * target->pitch + (left + from_x) * 4;
    copy_pixel_rows(dst, target->pitch, src, pitch, to_x - from_x, rows, mask);
}

void tile_writer::fill(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    const int fx0 = std::max(x, x0), fy0 = std::max(y, y0);
    const int fx1 = std::min(x + w, x1), fy1 = std::min(y + h, y1);
    if (fx1 <= fx0 || fy1 <= fy0)
        return;
    const Uint32 pixel = SDL_MapRGB(target->format, r, g, b);
    // The pitch counts bytes, so the row address is found through a byte pointer before stepping
    // in pixels.
    for (int row = top + fy0; row < top + fy1; ++row) {
        Uint32* p =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + row * target->pitch);
        std::fill(p + left + fx0, p + left + fx1, pixel);
    }
}
