// The box filter, the graphics set scaled for the zoom levels, and names cut
// to a width.
#include "graphics/draw.hpp"
#include "graphics/fit_text.hpp"
#include "graphics/gui_resources.hpp"
#include "graphics/scale_image.hpp"
#include "graphics/surface_ptr.hpp"
#include "graphics/zoomed_art.hpp"
#include "sdl_environment.hpp"
#include "test_support.hpp"
#include "world/unit.hpp"

#include <gtest/gtest.h>

using namespace graphics_test;

namespace {

// The pitch counts bytes, so the row is found on a byte pointer before indexing whole pixels; this
// suits 32-bit surfaces only. A format without an alpha mask reads as 255.
Uint8 alpha_at(SDL_Surface* s, int x, int y) {
    const Uint32 raw = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(raw, s->format, &r, &g, &b, &a);
    return a;
}

// A w by h opaque image, its left half in one colour and its right half in
// another.
SDL_Surface* halves(int w, int h, const color& left, const color& right) {
    // The surface has no alpha channel, which is what makes it opaque. With an odd width the right
    // part gets the extra column. The caller takes over the raw pointer.
    SDL_Surface* s = make_surface(w, h, 32);
    draw_rect(s, 0, 0, w / 2, h, left);
    draw_rect(s, w / 2, 0, w - w / 2, h, right);
    return s;
}

} // namespace

// The size is side * to / from: 20 * 4 / 32 = 2.5 becomes 3 and 7 * 16 / 32 = 3.5 becomes 4, so
// halves go up. 1 * 4 / 32 would round to 0 and is held at 1.
TEST(scaled_side, rounds_to_the_nearest_pixel_and_never_below_one) {
    struct case_ {
        int side, to, from, expected;
    } cases[] = {{32, 16, 32, 16}, {32, 4, 32, 4}, {48, 8, 32, 12},
                 {20, 4, 32, 3},   {1, 4, 32, 1},  {7, 16, 32, 4}};
    for (const case_& c : cases)
        EXPECT_EQ(c.expected, scaled_side(c.side, c.to, c.from)) << c.side << " at " << c.to;
}

TEST(scale_image, each_pixel_is_the_average_of_the_area_it_covers) {
    surface_ptr image(halves(32, 32, color(200, 0, 0), color(0, 0, 200)));
    draw_rect(image.get(), 0, 0, 1, 1, color(0, 200, 0)); // one pixel of a 2 x 2 block
    surface_ptr half(scale_image(image.get(), 16, 16));
    ASSERT_TRUE(half);
    EXPECT_EQ(16, half->w);
    // Three red pixels and one green: 3 * 200 / 4 = 150 red and 200 / 4 = 50 green.
    EXPECT_EQ(color(150, 50, 0), sdl_get_pixel(half.get(), 0, 0));
    // Columns 7 and 8 cover source columns 14 to 15 and 16 to 17, either side of the colour change
    // at 16, so neither may be mixed.
    EXPECT_EQ(color(200, 0, 0), sdl_get_pixel(half.get(), 7, 9));
    EXPECT_EQ(color(0, 0, 200), sdl_get_pixel(half.get(), 8, 9));
    EXPECT_FALSE(half->flags & SDL_SRCALPHA) << "opaque images stay opaque";
    // Sizes that do not divide: the middle column of 3 covers both halves alike.
    surface_ptr odd(scale_image(image.get(), 3, 2));
    ASSERT_TRUE(odd);
    // The middle third runs from about 10.7 to 21.3, with 16 at its centre, so each colour gives
    // half of 200. The lower row keeps clear of the green pixel at the top.
    EXPECT_EQ(color(100, 0, 100), sdl_get_pixel(odd.get(), 1, 1));
    EXPECT_EQ(nullptr, scale_image(image.get(), 0, 4));
    EXPECT_EQ(nullptr, scale_image(nullptr, 4, 4));
}

TEST(scale_image, transparent_pixels_do_not_darken_what_is_drawn) {
    // A blue line one pixel wide on a transparent (black) ground, as roads and
    // rivers are: averaging colours alone would make it dark blue.
    surface_ptr line(make_rgba_surface(32, 32));
    SDL_FillRect(line.get(), nullptr, SDL_MapRGBA(line->format, 0, 0, 0, 0));
    // At one eighth of the size, source columns 8 to 15 become column 1, so the line at 10 lands
    // there and column 3 stays empty.
    SDL_Rect column = {10, 0, 1, 32};
    SDL_FillRect(line.get(), &column, SDL_MapRGBA(line->format, 40, 100, 220, 255));
    surface_ptr small(scale_image(line.get(), 4, 4));
    ASSERT_TRUE(small);
    EXPECT_TRUE(small->flags & SDL_SRCALPHA);
    EXPECT_EQ(color(40, 100, 220), sdl_get_pixel(small.get(), 1, 2));
    // 255 / 8 = 31.9, rounded to 32: the coverage goes into the alpha while the colour stays at
    // full strength.
    EXPECT_EQ(32, alpha_at(small.get(), 1, 2)); // one pixel in eight covered
    EXPECT_EQ(0, alpha_at(small.get(), 3, 2));

    // A colour key counts as transparent.
    surface_ptr keyed(halves(8, 8, color(255, 0, 255), color(250, 200, 0)));
    SDL_SetColorKey(keyed.get(), SDL_SRCCOLORKEY, SDL_MapRGB(keyed->format, 255, 0, 255));
    surface_ptr one(scale_image(keyed.get(), 1, 1));
    ASSERT_TRUE(one);
    EXPECT_EQ(color(250, 200, 0), sdl_get_pixel(one.get(), 0, 0));
    // Half of the single pixel's area is keyed out: 255 / 2 = 127.5, rounded up to 128. The key
    // colour itself must not tint the result.
    EXPECT_EQ(128, alpha_at(one.get(), 0, 0));
}

// The four terrain entries are tile size, missing, larger than a tile and smaller than one; the
// tests refer to them by these positions.
class zoomed_set : public ::testing::Test {
protected:
    gui_resources res{font(), 32, 32, nullptr, nullptr, nullptr};
    zoomed_set() {
        res.terrain_images.push_back(halves(32, 32, color(0, 120, 0), color(0, 0, 120)));
        res.terrain_images.push_back(nullptr); // failed to load
        res.terrain_images.push_back(halves(48, 48, color(90, 90, 90), color(90, 90, 90)));
        res.terrain_images.push_back(halves(20, 20, color(9, 9, 9), color(9, 9, 9)));
        res.river_images.assign(5, nullptr);
        res.river_images[0] = make_rgba_surface(32, 32);
        res.resource_images[1] = make_rgba_surface(32, 32);
        res.resource_images[2] = nullptr;
        // A unit: a cyan core that takes the owner's colour, on transparent ground.
        SDL_Surface* u = make_rgba_surface(32, 32);
        SDL_FillRect(u, nullptr, SDL_MapRGBA(u->format, 0, 0, 0, 0));
        SDL_Rect core = {8, 8, 16, 16};
        SDL_FillRect(u, &core, SDL_MapRGBA(u->format, 0, 255, 255, 255));
        res.unit_images.push_back(u);
    }
    // The set holds raw surface pointers made in the constructor, so they are handed back here
    // after each test.
    ~zoomed_set() override { free_tile_images(res); }
};

TEST_F(zoomed_set, each_level_is_scaled_once_and_keeps_each_images_proportion) {
    // Asking for the set's own tile size gives the set itself and adds no level.
    EXPECT_EQ(&res, &art_at(res, 32, 32));
    // This reference is still used after the 4 by 4 level has been added, so adding a level must
    // not move the earlier ones.
    gui_resources& half = art_at(res, 16, 16);
    EXPECT_EQ(&half, &art_at(res, 16, 16)) << "made once";
    EXPECT_NE(&half, &art_at(res, 4, 4));
    // Only the 16 and 4 pixel levels count; repeating a request adds nothing.
    EXPECT_EQ(2u, res.zoomed.size());
    EXPECT_EQ(16, half.tile_w);
    ASSERT_EQ(4u, half.terrain_images.size());
    EXPECT_EQ(16, half.terrain_images[0]->w);
    EXPECT_EQ(nullptr, half.terrain_images[1]) << "a missing image stays missing";
    // 48 * 16 / 32 = 24: images scale by the ratio of the tile sizes and are not squeezed into the
    // tile. The 20 pixel one becomes 10 in the same way.
    EXPECT_EQ(24, half.terrain_images[2]->w) << "art larger than a tile stays larger";
    EXPECT_EQ(10, half.terrain_images[3]->h);
    EXPECT_EQ(color(0, 120, 0), sdl_get_pixel(half.terrain_images[0], 3, 3));
    EXPECT_EQ(5u, half.river_images.size());
    EXPECT_EQ(16, half.river_images[0]->w);
    EXPECT_EQ(nullptr, half.river_images[1]);
    EXPECT_EQ(16, half.resource_images.at(1)->w);
    EXPECT_EQ(nullptr, half.resource_images.at(2));
    EXPECT_EQ(1u, half.unit_images.size());
    EXPECT_EQ(&res, &art_at(res, 0, 16)) << "no level without pixels";
}

TEST_F(zoomed_set, units_are_coloured_before_they_are_scaled) {
    unit u;
    u.uconf_id = 0;
    gui_resources& small = art_at(res, 8, 8);
    const color red(200, 0, 0);
    SDL_Surface* tile = unit_tile_at(res, small, u, red);
    ASSERT_NE(nullptr, tile);
    EXPECT_EQ(tile, unit_tile_at(res, small, u, red)) << "cached per colour";
    EXPECT_EQ(8, tile->w);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            if (alpha_at(tile, x, y) > 0) {
                // The cyan core must have become exactly the owner's colour wherever anything
                // shows; a trace of cyan would fail here. Transparent pixels are skipped because
                // their colour is never seen.
                EXPECT_EQ(red, sdl_get_pixel(tile, x, y)) << x << ", " << y;
            }
        }
    // Only unit image 0 exists, so this id is past the end of the list and must give null and a
    // message.
    u.uconf_id = 5;
    tess_test::captured_stream err;
    EXPECT_EQ(nullptr, unit_tile_at(res, small, u, red));
    EXPECT_NE(std::string::npos, err.release().find("Image for Unit ID 5 not loaded"));
}

TEST(fit_text, long_names_end_in_an_ellipsis_within_the_width) {
    EXPECT_EQ("island", fit_text(font(), "island", 148));
    const std::string name = "a very long name of a map that nobody would ever type twice";
    const std::string cut = fit_text(font(), name, 148);
    // Requires some of the name before the ellipsis, and makes the subtraction of 3 below valid.
    ASSERT_GT(cut.size(), 3u);
    // The ellipsis is one character but three bytes in UTF-8; what comes before it must be an
    // unchanged beginning of the name.
    EXPECT_EQ("\xE2\x80\xA6", cut.substr(cut.size() - 3));
    EXPECT_EQ(0u, name.find(cut.substr(0, cut.size() - 3)));
    int w = 0, h = 0;
    TTF_SizeUTF8(font(), cut.c_str(), &w, &h);
    EXPECT_LE(w, 148);
    // Characters of several bytes are kept whole.
    const std::string accents = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    const std::string short_cut = fit_text(font(), accents, 30);
    // Each accented letter takes two bytes, so an odd remainder would mean one was split. The
    // uncut text has 16 bytes and would give 13, so this also shows that a cut took place.
    EXPECT_EQ(0u, (short_cut.size() - 3) % 2);
    // When nothing fits, the ellipsis is returned alone even though it is wider than the limit.
    EXPECT_EQ("\xE2\x80\xA6", fit_text(font(), name, 1));
    // With no font there is nothing to measure with, so the name comes back whole.
    EXPECT_EQ(name, fit_text(nullptr, name, 1));
}
