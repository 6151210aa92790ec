// One view row of the map put together off the target: copied tiles and the
// borders that lie within the row, written with plain memory copies into a
// surface of the copies' own format, and put onto the target with one blit
// for each run of such tiles. Whatever is drawn straight onto the target
// first puts the run before it there, so that every pixel ends as drawing
// tile by tile leaves it, with a fraction of the blit calls.
#pragma once

#include <SDL.h>

class row_canvas {
public:
    row_canvas() = default;
    ~row_canvas();
    row_canvas(const row_canvas&) = delete;
    row_canvas& operator=(const row_canvas&) = delete;

    // A canvas of w x h pixels in target's own format, so that it is put
    // there with a plain copy. False, and no canvas, when target is not a
    // 32-bit surface whose pixels can be written without locking.
    bool prepare(const SDL_Surface* target, int w, int h);
    bool active() const { return surface != nullptr; }
    int width() const { return surface ? surface->w : 0; }
    int height() const { return surface ? surface->h : 0; }

    // Copies area of from to canvas column x; a source of the canvas's
    // format is copied row by row, any other blitted. False when the blit
    // failed.
    bool copy(SDL_Surface* from, const SDL_Rect& area, int x);
    // Whether the pixels of from (opaque: no per-surface alpha or colour
    // key) copy straight onto the canvas: it has the canvas's format, or
    // that of create_copy_surface_like, whose spare byte is dropped.
    bool takes(const SDL_Surface* from) const;
    // Copies w x h pixels of such a surface from src (pitch bytes a row) to
    // canvas column x, which the caller keeps on the canvas.
    void copy_pixels(const Uint8* src, int pitch, int x, int w, int h);
    // Fills the part of (x, y, w, h) that lies on the canvas.
    void fill(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b);

    // Columns from..to (pixels, end excluded) wait to be put onto the target.
    void mark(int from, int to);
    bool pending() const { return pending_to > pending_from; }
    // Puts the waiting columns onto target with the canvas's left edge at
    // (left, top); false when the blit failed.
    bool put(SDL_Surface* target, int left, int top);

private:
    SDL_Surface* surface = nullptr; // owned
    int pending_from = 0;
    int pending_to = 0;
};
