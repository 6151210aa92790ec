// The RGB picture's pixels.
#include "edit/rgb_picture.hpp"

#include <algorithm>

// Keeps the picture in one byte array that put and at index alike, both checking bounds first.
// Sides below 1 are raised to 1, and the array is sized from the raised values.
rgb_picture::rgb_picture(int w, int h, const color& bg)
    : width(std::max(w, 1)), height(std::max(h, 1)),
      pixels(std::size_t(width) * std::size_t(height) * 3) {
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = std::uint8_t(bg.r);
        pixels[i + 1] = std::uint8_t(bg.g);
        pixels[i + 2] = std::uint8_t(bg.b);
    }
}

void rgb_picture::put(int x, int y, const color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    // With width 10, pixel (2, 1) starts at byte (10 + 2) * 3 = 36.
    std::uint8_t* px = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
    // Clamping makes 300 become 255; the bare cast would give 44.
    px[0] = std::uint8_t(std::clamp(c.r, 0, 255));
    px[1] = std::uint8_t(std::clamp(c.g, 0, 255));
    px[2] = std::uint8_t(std::clamp(c.b, 0, 255));
}

color rgb_picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return color{0, 0, 0};
    const std::uint8_t* px = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
    return color{px[0], px[1], px[2]};
}
