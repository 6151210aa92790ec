// Copied tiles written straight into the target's pixels, a view row at a
// time: a row of tiles from an atlas costs a few memory copies instead of a
// blit call a tile, and no copy passes through a surface in between. Tiles
// and fills are clipped to the row, to the target's clip rectangle and to the
// view's width, as a blit of the tile would be.
#pragma once

#include <SDL.h>

class tile_writer {
public:
    // Writes w x h pixel rows onto target; false, and inactive, when target
    // is not a 32-bit surface whose pixels can be written without locking.
    bool prepare(SDL_Surface* target, int w, int h);
    bool active() const { return target != nullptr; }

    // The row's left edge and top on the target.
    void move_to(int left, int top);

    // Copies area of from to row column x; a source that takes() accepts is
    // copied row by row, any other blitted. False when the blit failed.
    bool copy(SDL_Surface* from, const SDL_Rect& area, int x);
    // Whether the pixels of from (opaque: no per-surface alpha or colour
    // key) copy straight onto the target: it has the target's format, or
    // that of create_copy_surface_like, whose spare byte is dropped.
    bool takes(const SDL_Surface* from) const;
    // Copies w x h pixels of such a surface from src (pitch bytes a row) to
    // row column x.
    void copy_pixels(const Uint8* src, int pitch, int x, int w, int h);
    // Fills the part of (x, y, w, h) of the row (row coordinates) that lies
    // on it.
    void fill(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b);

    // For loops that copy many tiles without a call each: the columns c of
    // tiles w wide from row column 0 (x = c * w) whose every pixel may be
    // written: first <= c < end; where row column x starts on the target,
    // its pitch and the colour bits to keep.
    void whole_columns(int w, int& first, int& end) const {
        const bool rows = y0 == 0 && y1 == row_h && w > 0;
        first = rows ? (x0 + w - 1) / w : 0;
        end = rows && x1 > 0 ? x1 / w : 0;
    }
    Uint8* at(int x) const {
        return static_cast<Uint8*>(target->pixels) + top * target->pitch + (left + x) * 4;
    }
    int pitch() const { return target->pitch; }
    Uint32 bits() const { return mask; }

private:
    SDL_Surface* target = nullptr; // borrowed
    int row_w = 0, row_h = 0;
    int left = 0, top = 0;
    // The part of the row that may be written, in row coordinates.
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    Uint32 mask = 0; // the target's colour bits
};
