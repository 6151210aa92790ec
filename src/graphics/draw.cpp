// Drawing primitives on SDL 1.2 surfaces: pixel access for every pixel size,
// colour swaps, image loading, text, lines, fills, frames and blits.
#include "graphics/draw.hpp"

#include "graphics/surface_ptr.hpp"
#include "graphics/text_render.hpp"

#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

Uint8 low_byte(int v) {
    return static_cast<Uint8>(v & 0xff);
}

// Byte offset of a channel inside a 3-byte pixel, from the channel's shift,
// whatever the machine's byte order.
int byte_offset(Uint8 shift) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    return shift / 8;
#else
    return 2 - shift / 8;
#endif
}

Uint8* pixel_address(SDL_Surface* s, int x, int y) {
    return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
}

Uint32 map_color(SDL_Surface* s, const color& c) {
    return SDL_MapRGB(s->format, low_byte(c.r), low_byte(c.g), low_byte(c.b));
}

// SDL rectangles hold 16-bit positions and sizes. Rather than letting large
// values wrap around, a rectangle is clipped to the surface in int arithmetic
// first; false when nothing of it is left.
bool clip_to_surface(const SDL_Surface* s, int x, int y, int w, int h, SDL_Rect& out) {
    long long x0 = x, y0 = y, x1 = x0 + w, y1 = y0 + h;
    if (x0 < 0)
        x0 = 0;
    if (y0 < 0)
        y0 = 0;
    if (x1 > s->w)
        x1 = s->w;
    if (y1 > s->h)
        y1 = s->h;
    if (x1 <= x0 || y1 <= y0)
        return false;
    out.x = static_cast<Sint16>(x0);
    out.y = static_cast<Sint16>(y0);
    out.w = static_cast<Uint16>(x1 - x0);
    out.h = static_cast<Uint16>(y1 - y0);
    return true;
}

// 0 or -1 like SDL_FillRect; a rectangle entirely off the surface is a success.
int fill(SDL_Surface* s, int x, int y, int w, int h, const color& c) {
    if (!s) {
        SDL_SetError("fill: passed a NULL surface");
        return -1;
    }
    SDL_Rect r;
    if (!clip_to_surface(s, x, y, w, h, r))
        return 0;
    return SDL_FillRect(s, &r, map_color(s, c));
}

// SDL_UpperBlit of the whole image at (x, y). A position outside the 16-bit
// range lies wholly off any SDL surface, so nothing is drawn.
int blit_at(SDL_Surface* image, int x, int y, SDL_Surface* dst) {
    const bool in_range = x >= -32768 && x <= 32767 && y >= -32768 && y <= 32767;
    if (image && dst && !in_range)
        return 0;
    SDL_Rect r;
    r.x = static_cast<Sint16>(in_range ? x : 0);
    r.y = static_cast<Sint16>(in_range ? y : 0);
    r.w = 0;
    r.h = 0;
    return SDL_UpperBlit(image, nullptr, dst, &r);
}

} // namespace

void sdl_put_pixel(SDL_Surface* surface, int x, int y, const color& c) {
    if (!surface)
        return;
    const Uint32 pixel = map_color(surface, c);
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h)
        return;
    Uint8* p = pixel_address(surface, x, y);
    const SDL_PixelFormat* f = surface->format;
    switch (f->BytesPerPixel) {
    case 1:
        *p = static_cast<Uint8>(pixel);
        break;
    case 2: {
        const Uint16 v = static_cast<Uint16>(pixel);
        std::memcpy(p, &v, sizeof v);
        break;
    }
    case 3:
        p[byte_offset(f->Rshift)] = static_cast<Uint8>(pixel >> f->Rshift);
        p[byte_offset(f->Gshift)] = static_cast<Uint8>(pixel >> f->Gshift);
        p[byte_offset(f->Bshift)] = static_cast<Uint8>(pixel >> f->Bshift);
        break;
    case 4:
        std::memcpy(p, &pixel, sizeof pixel);
        break;
    default:
        break;
    }
}

// Outside the surface the answer is black: callers never ask, and reading
// there would run past the pixel memory.
color sdl_get_pixel(SDL_Surface* surface, int x, int y) {
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h)
        return color();
    const Uint8* p = pixel_address(surface, x, y);
    const SDL_PixelFormat* f = surface->format;
    Uint32 pixel = 0;
    switch (f->BytesPerPixel) {
    case 1:
        pixel = *p;
        break;
    case 2: {
        Uint16 v;
        std::memcpy(&v, p, sizeof v);
        pixel = v;
        break;
    }
    case 3:
        pixel = static_cast<Uint32>(p[byte_offset(f->Rshift)]) << f->Rshift |
                static_cast<Uint32>(p[byte_offset(f->Gshift)]) << f->Gshift |
                static_cast<Uint32>(p[byte_offset(f->Bshift)]) << f->Bshift;
        break;
    case 4:
        std::memcpy(&pixel, p, sizeof pixel);
        break;
    default:
        return color();
    }
    Uint8 r, g, b;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return color(r, g, b);
}

// SDL_MapRGB sets every alpha bit, so translucent pixels never match.
void sdl_change_pixel_color(SDL_Surface* surface, const color& from, const color& to) {
    if (!surface || surface->format->BytesPerPixel != 4)
        return;
    const Uint32 f = map_color(surface, from);
    const Uint32 t = map_color(surface, to);
    for (int y = 0; y < surface->h; ++y) {
        Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint32 v;
            std::memcpy(&v, row + 4 * x, sizeof v);
            if (v == f)
                std::memcpy(row + 4 * x, &t, sizeof t);
        }
    }
}

SDL_Surface* sdl_load_image(const char* path) {
    if (!path)
        path = "";
    surface_ptr loaded(IMG_Load(path));
    if (!loaded) {
        std::fprintf(stderr, "Unable to load image '%s': %s\n", path, SDL_GetError());
        return nullptr;
    }
    SDL_Surface* converted = SDL_DisplayFormatAlpha(loaded.get());
    if (!converted) {
        std::fprintf(stderr, "Unable to convert image '%s': %s\n", path, SDL_GetError());
        return nullptr;
    }
    return converted;
}

// An empty text is nothing to draw, like a null one (SDL_ttf refuses to
// render zero-width text).
int draw_text(SDL_Surface* surface, TTF_Font* font, const char* text, int x, int y, Uint8 r,
              Uint8 g, Uint8 b, bool centered) {
    if (!text || !*text)
        return 0;
    if (!font)
        SDL_SetError("no font");
    SDL_Color fg;
    fg.r = r;
    fg.g = g;
    fg.b = b;
    fg.unused = 0;
    surface_ptr rendered(font ? render_text(font, text, fg) : nullptr);
    if (!rendered) {
        std::fprintf(stderr, "Could not render text: %s\n", SDL_GetError());
        return 1;
    }
    if (centered)
        x -= rendered->w / 2;
    blit_at(rendered.get(), x, y, surface);
    return 0;
}

int draw_line(SDL_Surface* surface, int x0, int y0, int x1, int y1, const color& c) {
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int dx = x1 - x0;
    const int dy = std::abs(y1 - y0);
    int error = dx / 2;
    const int step = y0 < y1 ? 1 : -1;
    int y = y0;
    for (int x = x0; x <= x1; ++x) {
        if (steep)
            sdl_put_pixel(surface, y, x, c);
        else
            sdl_put_pixel(surface, x, y, c);
        error -= dy;
        if (error < 0) {
            y += step;
            error += dx;
        }
    }
    return 0;
}

int draw_rect(SDL_Surface* surface, int x, int y, int w, int h, const color& c) {
    fill(surface, x, y, w, h, c);
    return 0;
}

// A thickness below 1 fills the whole rectangle.
int draw_frame(int x, int y, int w, int h, const color& c, int thickness, SDL_Surface* surface) {
    if (thickness <= 0)
        return fill(surface, x, y, w, h, c);
    const int t = thickness;
    if (fill(surface, x, y, w, t, c) != 0 || fill(surface, x, y, t, h, c) != 0 ||
        fill(surface, x + w - t, y, t, h, c) != 0 || fill(surface, x, y + h - t, w, t, c) != 0)
        return -1;
    return 0;
}

int draw_image(int x, int y, SDL_Surface* image, SDL_Surface* surface) {
    if (blit_at(image, x, y, surface) != 0) {
        std::fprintf(stderr, "Unable to blit surface: %s\n", SDL_GetError());
        return 1;
    }
    return 0;
}

namespace {

SDL_Surface* surface_like(const SDL_Surface* like, int w, int h, bool spare_alpha) {
    if (!like || w <= 0 || h <= 0)
        return nullptr;
    const SDL_PixelFormat* f = like->format;
    const Uint32 spare =
        spare_alpha && f->BitsPerPixel == 32 ? ~(f->Rmask | f->Gmask | f->Bmask) : 0;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                          f->Bmask, spare);
    if (s && spare)
        SDL_SetAlpha(s, 0, SDL_ALPHA_OPAQUE);
    return s;
}

} // namespace

SDL_Surface* create_surface_like(const SDL_Surface* like, int w, int h) {
    return surface_like(like, w, h, false);
}

SDL_Surface* create_copy_surface_like(const SDL_Surface* like, int w, int h) {
    return surface_like(like, w, h, true);
}

int flip_screen(SDL_Surface* screen) {
    if (SDL_Flip(screen) != 0) {
        std::fprintf(stderr, "Unable to flip: %s\n", SDL_GetError());
        return 1;
    }
    return 0;
}
