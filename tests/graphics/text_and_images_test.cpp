// Text placement and the image loader: centring, nothing to draw, render
// failures and the load and conversion of image files.
#include "graphics/draw.hpp"
#include "graphics/surface_ptr.hpp"
#include "sdl_environment.hpp"
#include "test_support.hpp"

#include <cstring>
#include <gtest/gtest.h>

using graphics_test::font;
using graphics_test::make_surface;

namespace {

// The fill makes untouched pixels equal color() and lets two blanks compare equal byte for byte.
// The caller owns the surface.
surface_ptr blank(int w = 200, int h = 40) {
    surface_ptr s(make_surface(w, h, 32));
    SDL_FillRect(s.get(), nullptr, 0);
    return s;
}

// Compares row by row because the pitch may include padding bytes that mean nothing. Expects
// 32-bit surfaces, with b at least as wide and as high as a.
bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<Uint8*>(b->pixels) + y * b->pitch, 4 * a->w) != 0)
            return false;
    return true;
}

// Goes through whole columns from the left, so the first hit is the leftmost ink at any height. A
// blank surface gives -1.
int leftmost_inked_column(SDL_Surface* s) {
    for (int x = 0; x < s->w; ++x)
        for (int y = 0; y < s->h; ++y)
            if (sdl_get_pixel(s, x, y) != color())
                return x;
    return -1;
}

TEST(draw_text, centred_text_starts_half_its_width_left_of_x) {
    const char* text = "Tessaria";
    int w = 0, h = 0;
    // The expected width comes from SDL_ttf itself, so the test doesn't depend on the exact size
    // of the glyphs.
    ASSERT_EQ(TTF_SizeUTF8(font(), text, &w, &h), 0);
    surface_ptr centred = blank(), left = blank(), plain = blank();
    EXPECT_EQ(draw_text(centred.get(), font(), text, 100, 5, 255, 255, 255, true), 0);
    EXPECT_EQ(draw_text(left.get(), font(), text, 100 - w / 2, 5, 255, 255, 255, false), 0);
    EXPECT_EQ(draw_text(plain.get(), font(), text, 100, 5, 255, 255, 255, false), 0);
    // Centring at 100 must equal plain drawing at 100 - w / 2, with the half rounded down: a width
    // of 51 would start at 75. The plain copy at 100 shows that the flag makes a difference.
    EXPECT_TRUE(same_pixels(centred.get(), left.get()));
    EXPECT_FALSE(same_pixels(centred.get(), plain.get()));
    // The first glyph may leave a little space before its ink, so up to two empty columns are
    // accepted.
    EXPECT_LT(leftmost_inked_column(centred.get()), 100 - w / 2 + 3);
    EXPECT_GE(leftmost_inked_column(centred.get()), 100 - w / 2);
}

TEST(draw_text, y_is_the_top_edge_and_the_colour_is_used) {
    surface_ptr s = blank();
    draw_text(s.get(), font(), "Ur", 10, 20, 0, 200, 0, false);
    bool above = false, below = false, green = false;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const color c = sdl_get_pixel(s.get(), x, y);
            if (c == color())
                continue;
            above = above || y < 20;
            below = below || y >= 20;
            // Smoothed edges blend towards black and come out darker than 200, so one pixel above
            // 150 with no red or blue is enough.
            green = green || (c.r == 0 && c.b == 0 && c.g > 150);
        }
    EXPECT_FALSE(above);
    EXPECT_TRUE(below);
    EXPECT_TRUE(green);
}

TEST(draw_text, null_or_empty_text_draws_nothing_and_succeeds) {
    surface_ptr s = blank(), reference = blank();
    tess_test::captured_stream err;
    EXPECT_EQ(draw_text(s.get(), font(), nullptr, 10, 10, 255, 255, 255, true), 0);
    EXPECT_EQ(draw_text(s.get(), font(), "", 10, 10, 255, 255, 255, false), 0);
    EXPECT_EQ(err.release(), "");
    // The reference is never drawn on, so equality means that not one pixel was touched.
    EXPECT_TRUE(same_pixels(s.get(), reference.get()));
}

TEST(draw_text, a_failed_render_is_reported_with_one_line) {
    surface_ptr s = blank();
    tess_test::captured_stream err;
    // The null font makes the render fail while the text itself is valid; unlike null text, this
    // is an error and gives 1.
    EXPECT_EQ(draw_text(s.get(), nullptr, "text", 0, 0, 255, 255, 255, false), 1);
    const std::string text = err.release();
    EXPECT_EQ(text.rfind("Could not render text: ", 0), 0u) << text;
    // The first line break is also the last character, so there is exactly one complete line.
    EXPECT_EQ(text.find('\n'), text.size() - 1);
}

TEST(sdl_load_image, a_missing_file_prints_its_path_and_gives_null) {
    tess_test::captured_stream err;
    EXPECT_EQ(sdl_load_image("./gfx/no_such_image.png"), nullptr);
    const std::string text = err.release();
    EXPECT_EQ(text.rfind("Unable to load image './gfx/no_such_image.png': ", 0), 0u) << text;
    EXPECT_EQ(text.find('\n'), text.size() - 1);
}

TEST(sdl_load_image, a_file_that_is_no_image_is_refused_the_same_way) {
    tess_test::scratch_dir dir;
    // The name ends like an image but the content isn't one, so the file is found and the failure
    // comes from decoding it.
    const std::string path = dir.write("broken.png", "not an image at all");
    tess_test::captured_stream err;
    EXPECT_EQ(sdl_load_image(path.c_str()), nullptr);
    // A null path must not crash and is printed as an empty name. Both messages land in the same
    // capture, which is why the second is looked for after a line break.
    EXPECT_EQ(sdl_load_image(nullptr), nullptr);
    const std::string text = err.release();
    EXPECT_EQ(text.rfind("Unable to load image '" + path + "': ", 0), 0u) << text;
    EXPECT_NE(text.find("\nUnable to load image '': "), std::string::npos) << text;
}

TEST(sdl_load_image, gives_a_display_format_surface_with_alpha) {
    const std::string path = graphics_test::data_dir() + "/gfx/unit_settlers.png";
    tess_test::captured_stream err;
    surface_ptr image(sdl_load_image(path.c_str()));
    EXPECT_EQ(err.release(), "");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->w, 32);
    EXPECT_EQ(image->h, 32);
    EXPECT_EQ(image->format->BytesPerPixel, 4);
    // Without an alpha mask SDL would report every pixel as opaque, and the corner check below
    // could not pass.
    EXPECT_NE(image->format->Amask, 0u);
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(image->pixels)[0], image->format, &r, &g, &b, &a);
    EXPECT_EQ(a, 0); // the corner of a unit image is transparent
}

} // namespace
