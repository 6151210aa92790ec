// The art generator's canvas: shapes, compositing, outlines, noise, PNG output.
#include "canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <png.h>

namespace gfxgen {

// Turns regions given as point tests into RGBA pixels, stored row by row with straight alpha. The
// shape builders return closures that hold their own numbers; paint passes one to paint_with,
// which samples it in each pixel and hands colour and covered share to blend. The draw method
// composites through blend as well, while set overwrites. Since get, set and blend check the
// bounds, shapes and images may reach past the edges. The noise functions keep no state.
static_assert(sizeof(rgba) == 4, "PNG rows are written straight from the pixels");

namespace {

std::uint8_t clamp_byte(double v) {
    // The clamp comes before the cast because the cast would wrap: 300 would turn into 44.
    return static_cast<std::uint8_t>(std::lround(std::min(255.0, std::max(0.0, v))));
}

double smooth(double t) {
    return t * t * (3 - 2 * t);
}

} // namespace

rgba shade(const rgba& c, double f) {
    // Moves a channel the share f of the way to white, or -f of the way to black: 100 becomes 178
    // with f = 0.5 and 50 with f = -0.5.
    auto ch = [f](int v) { return f >= 0 ? v + (255 - v) * f : v * (1 + f); };
    rgba out;
    out.r = clamp_byte(ch(c.r));
    out.g = clamp_byte(ch(c.g));
    out.b = clamp_byte(ch(c.b));
    out.a = c.a;
    return out;
}

rgba mix(const rgba& a, const rgba& b, double t) {
    rgba out;
    out.r = clamp_byte(a.r + (b.r - a.r) * t);
    out.g = clamp_byte(a.g + (b.g - a.g) * t);
    out.b = clamp_byte(a.b + (b.b - a.b) * t);
    out.a = clamp_byte(a.a + (b.a - a.a) * t);
    return out;
}

shape disc(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

shape ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1.0;
    };
}

shape box(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

shape capsule(double x0, double y0, double x1, double y1, double r) {
    return [=](double x, double y) {
        const double dx = x1 - x0, dy = y1 - y0;
        const double len2 = dx * dx + dy * dy;
        // t is the place of the nearest point along the segment. Clamping it to 0..1 rounds the
        // ends, and a segment of no length takes t = 0 and becomes a disc.
        double t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0;
        t = std::min(1.0, std::max(0.0, t));
        const double px = x0 + t * dx - x, py = y0 + t * dy - y;
        return px * px + py * py <= r * r;
    };
}

shape polygon(std::vector<std::pair<double, double>> pts) {
    return [pts](double x, double y) {
        bool inside = false;
        // Even-odd rule: inside flips at each edge crossed to the right of the point. The strict
        // comparison on both ends counts a shared corner once and skips level edges, so the
        // division never meets a zero. With no points the loop does not run.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const auto& a = pts[i];
            const auto& b = pts[j];
            if ((a.second > y) != (b.second > y) &&
                x < (b.first - a.first) * (y - a.second) / (b.second - a.second) + a.first)
                inside = !inside;
        }
        return inside;
    };
}

shape both(shape a, shape b) {
    return [=](double x, double y) { return a(x, y) || b(x, y); };
}

shape minus(shape a, shape b) {
    return [=](double x, double y) { return a(x, y) && !b(x, y); };
}

double hash01(int x, int y, unsigned seed) {
    // The casts to unsigned make negative coordinates and overflow wrap in a defined way.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits divided by 2^24 stay below 1.
    return (h & 0xffffff) / 16777216.0;
}

double value_noise(double x, double y, double period, unsigned seed, int wrap) {
    // Lattice cells in one wrap: period 8 with wrap 32 gives 4, so cell 4 reuses the values of
    // cell 0 and the edges join. That needs a period that divides wrap.
    const int cells = std::max(1, static_cast<int>(std::lround(wrap / period)));
    const double u = x / period, v = y / period;
    const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
    const double fu = smooth(u - i), fv = smooth(v - j);
    auto at = [&](int a, int b) {
        // The second remainder brings negative cells into range: -1 of 4 cells becomes 3.
        return hash01(((a % cells) + cells) % cells, ((b % cells) + cells) % cells, seed);
    };
    const double top = at(i, j) + (at(i + 1, j) - at(i, j)) * fu;
    const double bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fu;
    return top + (bottom - top) * fv;
}

canvas::canvas(int w, int h, rgba fill)
    : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), fill) {}

rgba canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return rgba();
    return px_[static_cast<std::size_t>(y * w_ + x)];
}

void canvas::set(int x, int y, const rgba& c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return;
    px_[static_cast<std::size_t>(y * w_ + x)] = c;
}

void canvas::blend(int x, int y, const rgba& c, double coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0)
        return;
    rgba& d = px_[static_cast<std::size_t>(y * w_ + x)];
    const double sa = c.a / 255.0 * std::min(1.0, coverage);
    const double da = d.a / 255.0;
    const double oa = sa + da * (1 - sa);
    // Nothing visible remains, and the division by oa below would be by zero.
    if (oa <= 0) {
        d = rgba();
        return;
    }
    // Weights both colours by their alpha and divides by the result's, as the pixels are not
    // premultiplied. An opaque 200 at coverage 0.5 over an opaque 100 gives 150.
    auto ch = [&](int s, int dv) { return (s * sa + dv * da * (1 - sa)) / oa; };
    d.r = clamp_byte(ch(c.r, d.r));
    d.g = clamp_byte(ch(c.g, d.g));
    d.b = clamp_byte(ch(c.b, d.b));
    d.a = clamp_byte(oa * 255);
}

void canvas::paint(const shape& s, const rgba& c, bool aa) {
    paint_with(
        s, [&c](int, int) { return c; }, aa);
}

void canvas::paint_with(const shape& s, const std::function<rgba(int, int)>& pick, bool aa) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (!aa) {
                if (s(x + 0.5, y + 0.5))
                    blend(x, y, pick(x, y));
                continue;
            }
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += s(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
            // pick runs only for pixels the shape touches; 4 hits of 16 blend at a quarter of the
            // colour's alpha.
            if (hits > 0)
                blend(x, y, pick(x, y), hits / 16.0);
        }
}

void canvas::outline(const rgba& c) {
    // The tests read a copy, because ring pixels just set would count as opaque neighbours and the
    // ring would go on growing.
    const std::vector<rgba> before = px_;
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w_ && y < h_ &&
               before[static_cast<std::size_t>(y * w_ + x)].a >= 128;
    };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (before[static_cast<std::size_t>(y * w_ + x)].a < 128 &&
                (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)))
                set(x, y, c);
}

void canvas::draw(const canvas& src, int x, int y, int scale) {
    for (int sy = 0; sy < src.h_; ++sy)
        for (int sx = 0; sx < src.w_; ++sx) {
            const rgba c = src.get(sx, sy);
            // k walks through one enlarged pixel row by row: at scale 4, k = 6 is column 2, row 1.
            for (int k = 0; k < scale * scale; ++k)
                blend(x + sx * scale + k % scale, y + sy * scale + k / scale, c);
        }
}

bool canvas::save_png(const std::string& path) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w_);
    image.height = static_cast<png_uint_32>(h_);
    image.format = PNG_FORMAT_RGBA;
    // The first 0 keeps the samples as they are, and the row stride of 0 tells libpng that the
    // rows are packed without padding, as they are in px_.
    if (!png_image_write_to_file(&image, path.c_str(), 0, px_.data(), 0, nullptr)) {
        std::fprintf(stderr, "gfxgen: could not write %s: %s\n", path.c_str(), image.message);
        return false;
    }
    return true;
}

} // namespace gfxgen
