// Pixel access on every pixel size and the colour swap used to tint images.
#include "graphics/draw.hpp"
#include "graphics/surface_ptr.hpp"
#include "sdl_environment.hpp"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using graphics_test::make_rgba_surface;
using graphics_test::make_surface;

namespace {

// Checks reading, writing and recolouring of single pixels against SDL's own mapping and fill
// functions. The parameterized tests run once for each pixel layout in the list further down, from
// an 8-bit palette to 32 bits, and compare raw memory as well as decoded colours. The remaining
// tests cover the masking of channel values and the colour swap, which works on 32-bit surfaces
// and leaves other sizes as they are.
struct format_case {
    const char* label;
    int bpp;
    bool red_low;
    std::vector<color> colours; // exactly representable in the format
};

// Lets GoogleTest print the label of a failing parameter instead of a dump of its bytes.
std::ostream& operator<<(std::ostream& os, const format_case& c) {
    return os << c.label;
}

class pixel_formats : public ::testing::TestWithParam<format_case> {};

// Rows are stepped by pitch, not by width times pixel size, because SDL may pad them. Coordinates
// are not checked and must lie inside the surface.
const Uint8* pixel_bytes(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
}

// SDL's own fill is the reference: we read what it writes and write what it
// would write, byte for byte, whatever the channel order.
TEST_P(pixel_formats, pixels_agree_with_sdl_and_touch_only_their_own_bytes) {
    const format_case& fc = GetParam();
    surface_ptr s(make_surface(7, 5, fc.bpp, fc.red_low));
    ASSERT_TRUE(s);
    ASSERT_EQ(s->format->BitsPerPixel, fc.bpp);
    const int bytes = s->format->BytesPerPixel;
    for (const color& c : fc.colours) {
        // Clears the surface for each colour, so that a pixel left from the previous round cannot
        // pass for a correct write or a stray one.
        SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        SDL_Rect one = {1, 1, 1, 1};
        SDL_FillRect(s.get(), &one, SDL_MapRGB(s->format, c.r, c.g, c.b));
        EXPECT_EQ(sdl_get_pixel(s.get(), 1, 1), c);
        sdl_put_pixel(s.get(), 3, 2, c);
        // Compares stored bytes, not decoded colours: this also catches a wrong byte order that
        // reading and writing might share.
        EXPECT_EQ(std::memcmp(pixel_bytes(s.get(), 3, 2), pixel_bytes(s.get(), 1, 1), bytes), 0);
        EXPECT_EQ(sdl_get_pixel(s.get(), 3, 2), c);
        // Pixels other than the two written must still be black, so a write that spills over into
        // a neighbour is caught.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                if ((x != 3 || y != 2) && (x != 1 || y != 1)) {
                    EXPECT_EQ(sdl_get_pixel(s.get(), x, y), color(0, 0, 0)) << x << "," << y;
                }
    }
    // The corners, the last byte of the last row included.
    sdl_put_pixel(s.get(), 6, 4, fc.colours.front());
    sdl_put_pixel(s.get(), 0, 0, fc.colours.back());
    EXPECT_EQ(sdl_get_pixel(s.get(), 6, 4), fc.colours.front());
    EXPECT_EQ(sdl_get_pixel(s.get(), 0, 0), fc.colours.back());
}

TEST_P(pixel_formats, writes_outside_the_surface_change_nothing) {
    const format_case& fc = GetParam();
    surface_ptr s(make_surface(4, 3, fc.bpp, fc.red_low));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    // The snapshot takes whole rows including any padding, since a write at x = 4 would land just
    // behind row 0 and no pixel of that row would show it.
    const std::vector<std::uint8_t> before(static_cast<std::uint8_t*>(s->pixels),
                                           static_cast<std::uint8_t*>(s->pixels) + s->pitch * 3);
    for (auto p : {std::make_pair(4, 0), std::make_pair(0, 3), std::make_pair(-1, 0),
                   std::make_pair(0, -1), std::make_pair(100000, 2)})
        sdl_put_pixel(s.get(), p.first, p.second, fc.colours.front());
    const std::vector<std::uint8_t> after(static_cast<std::uint8_t*>(s->pixels),
                                          static_cast<std::uint8_t*>(s->pixels) + s->pitch * 3);
    EXPECT_EQ(before, after);
    // Reading outside the surface gives a default-constructed colour, on the left as on the right
    // edge.
    EXPECT_EQ(sdl_get_pixel(s.get(), -1, 0), color());
    EXPECT_EQ(sdl_get_pixel(s.get(), 4, 2), color());
}

// The palette and 565 cases use only channel values 0 and 255, which survive the reduced
// precision; a value such as 18 would come back changed from five bits. The labels become part of
// the test names, so they hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    all_sizes, pixel_formats,
    ::testing::Values(
        format_case{"8bpp_palette", 8, true, {{255, 255, 0}, {0, 0, 255}, {0, 255, 0}}},
        format_case{"16bpp_565", 16, true, {{255, 255, 0}, {0, 0, 255}, {0, 255, 0}}},
        format_case{"24bpp_red_low", 24, true, {{255, 255, 0}, {18, 52, 200}, {200, 7, 1}}},
        format_case{"24bpp_red_high", 24, false, {{255, 255, 0}, {18, 52, 200}, {200, 7, 1}}},
        format_case{"32bpp", 32, true, {{255, 255, 0}, {18, 52, 200}, {200, 7, 1}}}),
    [](const ::testing::TestParamInfo<format_case>& info) { return info.param.label; });

TEST(pixel_colours, only_the_low_byte_of_each_channel_counts) {
    surface_ptr s(make_surface(2, 2, 32));
    // The sums are 266, 532 and -226; their low bytes are 10, 20 and 30, the negative one because
    // -226 + 256 = 30.
    sdl_put_pixel(s.get(), 1, 1, color(256 + 10, 512 + 20, -256 + 30));
    EXPECT_EQ(sdl_get_pixel(s.get(), 1, 1), color(10, 20, 30));
}

TEST(change_pixel_color, swaps_only_opaque_pixels_of_exactly_that_colour) {
    surface_ptr s(make_rgba_surface(4, 1));
    // Writes the packed value directly, so that alpha can be chosen. It indexes from the start of
    // the pixels, which is enough for a surface one row high.
    auto put_rgba = [&](int x, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
        static_cast<Uint32*>(s->pixels)[x] = SDL_MapRGBA(s->format, r, g, b, a);
    };
    put_rgba(0, 0, 255, 255, 255); // opaque key colour
    put_rgba(1, 0, 255, 255, 128); // half-transparent key colour
    put_rgba(2, 0, 255, 254, 255); // a near miss
    put_rgba(3, 0, 255, 255, 255);
    sdl_change_pixel_color(s.get(), color(0, 255, 255), color(200, 10, 20));
    const Uint32* px = static_cast<Uint32*>(s->pixels);
    EXPECT_EQ(px[0], SDL_MapRGBA(s->format, 200, 10, 20, 255));
    // The half-transparent pixel keeps both its colour and its alpha, although its colour equals
    // the key.
    EXPECT_EQ(px[1], SDL_MapRGBA(s->format, 0, 255, 255, 128));
    EXPECT_EQ(px[2], SDL_MapRGBA(s->format, 0, 255, 254, 255));
    EXPECT_EQ(px[3], SDL_MapRGBA(s->format, 200, 10, 20, 255));
}

TEST(change_pixel_color, honours_the_row_pitch) {
    // 3 pixels wide: the padding bytes at each row's end are not pixels.
    surface_ptr s(make_surface(3, 2, 32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 0, 255, 255));
    sdl_change_pixel_color(s.get(), color(0, 255, 255), color(1, 2, 3));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(sdl_get_pixel(s.get(), x, y), color(1, 2, 3));
}

TEST(change_pixel_color, leaves_other_pixel_sizes_unchanged) {
    for (int bpp : {8, 16, 24}) {
        surface_ptr s(make_surface(3, 3, bpp));
        SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 0, 255, 255));
        // The colour is read back because a small format may not store the filled one exactly.
        // Searching for what is really there ensures that an unchanged pixel is due to the pixel
        // size and not to a failed match.
        const color before = sdl_get_pixel(s.get(), 1, 1);
        sdl_change_pixel_color(s.get(), before, color(255, 0, 0));
        EXPECT_EQ(sdl_get_pixel(s.get(), 1, 1), before) << bpp;
    }
}

} // namespace
