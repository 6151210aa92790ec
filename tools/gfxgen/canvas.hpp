// An RGBA pixel canvas for the art generator: shapes painted with optional
// anti-aliasing, outlines, deterministic noise and PNG output.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gfxgen {

struct rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    rgba() = default;
    constexpr rgba(int r_, int g_, int b_, int a_ = 255)
        : r(static_cast<std::uint8_t>(r_)), g(static_cast<std::uint8_t>(g_)),
          b(static_cast<std::uint8_t>(b_)), a(static_cast<std::uint8_t>(a_)) {}
    bool operator==(const rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// The colour that the program replaces by the owner's colour.
constexpr rgba owner_key(0, 255, 255);
constexpr rgba outline_dark(24, 20, 16);

// Lighter (f > 0) or darker (f < 0) by a fraction, alpha kept.
rgba shade(const rgba& c, double f);
rgba mix(const rgba& a, const rgba& b, double t);

// A region in continuous pixel coordinates: pixel (x, y) covers [x, x+1) x [y, y+1).
using shape = std::function<bool(double x, double y)>;

shape disc(double cx, double cy, double r);
shape ellipse(double cx, double cy, double rx, double ry);
shape box(double x0, double y0, double x1, double y1);
// Points within r of the segment (x0, y0)-(x1, y1).
shape capsule(double x0, double y0, double x1, double y1, double r);
shape polygon(std::vector<std::pair<double, double>> points);
shape both(shape a, shape b);
shape minus(shape a, shape b);

// Deterministic hash noise in [0, 1) for integer lattice points.
double hash01(int x, int y, unsigned seed);
// Smooth value noise in [0, 1), period `period` pixels, wrapping at `wrap`.
double value_noise(double x, double y, double period, unsigned seed, int wrap = 32);

class canvas {
public:
    canvas(int w, int h, rgba fill = rgba());
    int width() const { return w_; }
    int height() const { return h_; }
    rgba get(int x, int y) const;
    void set(int x, int y, const rgba& c);
    // Source-over compositing of c with its alpha scaled by coverage (0..1).
    void blend(int x, int y, const rgba& c, double coverage = 1.0);

    // Fills a shape; anti-aliased shapes are sampled 4 x 4 per pixel, the
    // others at the pixel centre (crisp pixel art).
    void paint(const shape& s, const rgba& c, bool aa = false);
    // Paints a shape with a colour chosen per pixel, so that overlapping
    // pieces painted with the same choice agree wherever they meet.
    void paint_with(const shape& s, const std::function<rgba(int x, int y)>& pick, bool aa = false);
    // A dark ring around every opaque region: each transparent pixel with an
    // opaque 4-neighbour becomes c.
    void outline(const rgba& c = outline_dark);
    // Draws another canvas on top (source over), its top-left at (x, y), scaled.
    void draw(const canvas& src, int x, int y, int scale = 1);
    // Writes an 8-bit RGBA PNG; false (after a message) on failure.
    bool save_png(const std::string& path) const;

private:
    int w_, h_;
    std::vector<rgba> px_;
};

} // namespace gfxgen
