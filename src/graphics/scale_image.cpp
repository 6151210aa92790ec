// The box filter: separable area weights, colours premultiplied by alpha
// while they are averaged.
#include "graphics/scale_image.hpp"

#include "graphics/surface_lock.hpp"
#include "graphics/surface_ptr.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// One source pixel's share of a target pixel along one axis.
struct tap {
    int from;
    float weight;
};

// Target pixel i of m covers source pixels [i * n / m, (i + 1) * n / m) of n;
// the weights of each target add up to 1.
std::vector<std::vector<tap>> taps(int n, int m) {
    std::vector<std::vector<tap>> out(static_cast<std::size_t>(m));
    const double scale = double(n) / m;
    for (int i = 0; i < m; ++i) {
        const double lo = i * scale, hi = (i + 1) * scale;
        for (int s = int(lo); s < n && s < hi; ++s) {
            const double part = std::min(hi, s + 1.0) - std::max(lo, double(s));
            if (part > 1e-9)
                out[std::size_t(i)].push_back(tap{s, float(part / scale)});
        }
    }
    return out;
}

Uint32 read_raw(const SDL_Surface* s, int x, int y) {
    const Uint8* p =
        static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1:
        return *p;
    case 2: {
        Uint16 v;
        std::memcpy(&v, p, 2);
        return v;
    }
    case 3:
        return SDL_BYTEORDER == SDL_BIG_ENDIAN ? Uint32(p[0] << 16 | p[1] << 8 | p[2])
                                               : Uint32(p[0] | p[1] << 8 | p[2] << 16);
    default: {
        Uint32 v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

void write_raw(SDL_Surface* s, int x, int y, Uint32 v) {
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 2: {
        const Uint16 u = Uint16(v);
        std::memcpy(p, &u, 2);
        break;
    }
    case 3:
        if (SDL_BYTEORDER == SDL_BIG_ENDIAN) {
            p[0] = Uint8(v >> 16);
            p[1] = Uint8(v >> 8);
            p[2] = Uint8(v);
        } else {
            p[0] = Uint8(v);
            p[1] = Uint8(v >> 8);
            p[2] = Uint8(v >> 16);
        }
        break;
    default:
        std::memcpy(p, &v, 4);
        break;
    }
}

// Premultiplied red, green, blue and the opacity, each 0 to 1.
struct premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
    void add(const premultiplied& p, float w) {
        r += p.r * w;
        g += p.g * w;
        b += p.b * w;
        a += p.a * w;
    }
};

// The pixels as a blit would draw them: a colour key and the surface's own
// alpha count, an alpha channel only while blending is switched on.
std::vector<premultiplied> read_pixels(SDL_Surface* image, bool& transparent) {
    const SDL_PixelFormat* f = image->format;
    const bool keyed = (image->flags & SDL_SRCCOLORKEY) != 0;
    const bool blended = (image->flags & SDL_SRCALPHA) != 0;
    std::vector<premultiplied> px(std::size_t(image->w) * std::size_t(image->h));
    transparent = false;
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x) {
            const Uint32 raw = read_raw(image, x, y);
            Uint8 r, g, b, a;
            SDL_GetRGBA(raw, image->format, &r, &g, &b, &a);
            if (!blended)
                a = SDL_ALPHA_OPAQUE;
            else if (f->Amask == 0)
                a = f->alpha;
            if (keyed && raw == f->colorkey)
                a = SDL_ALPHA_TRANSPARENT;
            transparent = transparent || a != SDL_ALPHA_OPAQUE;
            const float o = a / 255.0f;
            premultiplied& p = px[std::size_t(y) * std::size_t(image->w) + std::size_t(x)];
            p.r = r / 255.0f * o;
            p.g = g / 255.0f * o;
            p.b = b / 255.0f * o;
            p.a = o;
        }
    return px;
}

// An empty w by h surface for the scaled copy: the image's own format when
// it can hold the result, else 32 bits, with an alpha channel when needed.
SDL_Surface* make_target(const SDL_Surface* image, int w, int h, bool transparent) {
    const SDL_PixelFormat* f = image->format;
    const bool own = f->BytesPerPixel >= 2 && (!transparent || f->Amask != 0);
    if (own)
        return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                    f->Bmask, f->Amask);
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00ff0000, 0x0000ff00, 0x000000ff,
                                transparent ? 0xff000000 : 0);
}

Uint8 channel(float v) {
    return Uint8(std::min(255.0f, std::max(0.0f, v * 255.0f + 0.5f)));
}

} // namespace

int scaled_side(int side, int to, int from) {
    if (from <= 0)
        return std::max(1, side);
    return std::max(1, int((static_cast<long long>(side) * to * 2 + from) / (2LL * from)));
}

SDL_Surface* scale_image(SDL_Surface* image, int w, int h) {
    if (!image || w < 1 || h < 1 || image->w < 1 || image->h < 1)
        return nullptr;
    bool transparent = false;
    std::vector<premultiplied> source;
    {
        const surface_lock lock(image);
        if (!lock.ok())
            return nullptr;
        source = read_pixels(image, transparent);
    }
    const auto across = taps(image->w, w), down = taps(image->h, h);
    // Columns first, into a w by image->h buffer, then rows.
    std::vector<premultiplied> narrow(std::size_t(w) * std::size_t(image->h));
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < w; ++x) {
            premultiplied& out = narrow[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            for (const tap& t : across[std::size_t(x)])
                out.add(source[std::size_t(y) * std::size_t(image->w) + std::size_t(t.from)],
                        t.weight);
        }
    surface_ptr target(make_target(image, w, h, transparent));
    if (!target)
        return nullptr;
    // Blended only where there is something to blend.
    SDL_SetAlpha(target.get(), transparent ? SDL_SRCALPHA : 0, SDL_ALPHA_OPAQUE);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            premultiplied p;
            for (const tap& t : down[std::size_t(y)])
                p.add(narrow[std::size_t(t.from) * std::size_t(w) + std::size_t(x)], t.weight);
            const float a = transparent ? p.a : 1.0f;
            const float k = a > 0 ? 1.0f / a : 0.0f;
            write_raw(target.get(), x, y,
                      SDL_MapRGBA(target->format, channel(p.r * k), channel(p.g * k),
                                  channel(p.b * k), channel(a)));
        }
    return target.release();
}
