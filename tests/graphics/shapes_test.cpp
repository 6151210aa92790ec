// Lines, filled rectangles, frames and blits: which pixels they colour, their
// results and their messages.
#include "graphics/draw.hpp"
#include "graphics/surface_ptr.hpp"
#include "sdl_environment.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>
#include <set>
#include <utility>

using graphics_test::make_surface;

namespace {

using pixel_set = std::set<std::pair<int, int>>;

// inked() treats whatever differs from color() as drawn, so this has to differ from the black that
// SetUp lays down.
const color ink(250, 20, 10);

// A black 32-bit canvas and the set of pixels that are not black.
class canvas_test : public ::testing::Test {
protected:
    // Runs before each test, so no ink carries over from one test to the next; a test that draws
    // two separate shapes has to clear the canvas itself in between.
    void SetUp() override {
        s.reset(make_surface(40, 30, 32));
        SDL_FillRect(s.get(), nullptr, 0);
    }
    // Reads back the whole surface, so a stray pixel anywhere fails an exact comparison. Only the
    // positions are kept: a pixel of the wrong colour still counts as long as it isn't black.
    pixel_set inked() const {
        pixel_set out;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (sdl_get_pixel(s.get(), x, y) != color())
                    out.insert({x, y});
        return out;
    }
    surface_ptr s;
};

using draw_line_test = canvas_test;

TEST_F(draw_line_test, a_point_plots_one_pixel) {
    // Both ends coincide, so the line has no length in either direction; it must still plot its
    // pixel and return 0.
    EXPECT_EQ(draw_line(s.get(), 5, 5, 5, 5, ink), 0);
    EXPECT_EQ(inked(), (pixel_set{{5, 5}}));
}

TEST_F(draw_line_test, a_flat_line_from_right_to_left_plots_one_pixel_per_column) {
    draw_line(s.get(), 10, 0, 0, 3, ink);
    const pixel_set p = inked();
    EXPECT_EQ(p.size(), 11u);
    std::set<int> columns;
    for (const auto& xy : p)
        columns.insert(xy.first);
    // Eleven pixels in eleven different columns, 0 to 10, leave exactly one for each column; the
    // size alone would also accept two in one column and a gap in another.
    EXPECT_EQ(columns.size(), 11u);
    EXPECT_TRUE(p.count({10, 0}));
    EXPECT_TRUE(p.count({0, 3}));
}

TEST_F(draw_line_test, a_steep_line_plots_one_pixel_per_row_with_both_ends) {
    draw_line(s.get(), 2, 20, 5, 3, ink);
    const pixel_set p = inked();
    // Rows 3 to 20 inclusive make 18, while x moves by only 3, so stepping along x would leave
    // gaps.
    EXPECT_EQ(p.size(), 18u);
    std::set<int> rows;
    for (const auto& xy : p)
        rows.insert(xy.second);
    EXPECT_EQ(rows.size(), 18u);
    EXPECT_TRUE(p.count({2, 20}));
    EXPECT_TRUE(p.count({5, 3}));
}

TEST_F(draw_line_test, diagonal_and_axis_lines_are_exact) {
    draw_line(s.get(), 0, 0, 3, 3, ink);
    EXPECT_EQ(inked(), (pixel_set{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    // Without this the diagonal would still be in the set compared below.
    SDL_FillRect(s.get(), nullptr, 0);
    draw_line(s.get(), 7, 9, 7, 6, ink);
    EXPECT_EQ(inked(), (pixel_set{{7, 6}, {7, 7}, {7, 8}, {7, 9}}));
}

TEST_F(draw_line_test, the_part_outside_the_surface_is_clipped_pixel_by_pixel) {
    draw_line(s.get(), -5, 2, 45, 2, ink);
    // The line spans x = -5 to 45, which is 51 pixels; only columns 0 to 39 exist, so 40 remain.
    EXPECT_EQ(inked().size(), 40u);
}

using draw_frame_test = canvas_test;

TEST_F(draw_frame_test, thickness_one_colours_the_36_border_pixels_only) {
    EXPECT_EQ(draw_frame(5, 5, 10, 10, ink, 1, s.get()), 0);
    const pixel_set p = inked();
    // 10 x 10 less the inner 8 x 8 is 100 - 64 = 36. The far corner is 5 + 10 - 1 = 14.
    EXPECT_EQ(p.size(), 36u);
    for (int y = 6; y < 14; ++y)
        for (int x = 6; x < 14; ++x)
            EXPECT_FALSE(p.count({x, y}));
    EXPECT_TRUE(p.count({5, 5}) && p.count({14, 14}) && p.count({14, 5}) && p.count({5, 14}));
}

TEST_F(draw_frame_test, thickness_zero_fills_the_whole_rectangle) {
    EXPECT_EQ(draw_frame(5, 5, 10, 10, ink, 0, s.get()), 0);
    EXPECT_EQ(inked().size(), 100u);
}

TEST_F(draw_frame_test, thickness_three_leaves_the_inner_four_by_four) {
    draw_frame(0, 0, 10, 10, ink, 3, s.get());
    // A border of 3 on both sides leaves 10 - 2 * 3 = 4 pixels each way.
    EXPECT_EQ(inked().size(), 100u - 16u);
}

TEST(draw_frame, a_failed_fill_gives_minus_one) {
    // Thickness 1 and thickness 0 are both tried, since a border and a solid fill must each pass
    // the failure on.
    EXPECT_EQ(draw_frame(0, 0, 4, 4, ink, 1, nullptr), -1);
    EXPECT_EQ(draw_frame(0, 0, 4, 4, ink, 0, nullptr), -1);
}

using draw_rect_test = canvas_test;

TEST_F(draw_rect_test, fills_the_clipped_rectangle) {
    EXPECT_EQ(draw_rect(s.get(), 38, 28, 5, 5, ink), 0);
    EXPECT_EQ(inked(), (pixel_set{{38, 28}, {39, 28}, {38, 29}, {39, 29}}));
}

// SDL rectangles are 16-bit: without care, x = 65538 would land on x = 2 and
// a width of -1 would become 65535.
TEST_F(draw_rect_test, positions_and_sizes_beyond_sixteen_bits_do_not_wrap_around) {
    draw_rect(s.get(), 65536 + 2, 0, 4, 4, ink);
    draw_rect(s.get(), 2, 65536 + 2, 4, 4, ink);
    draw_rect(s.get(), 2, 2, -1, 4, ink);
    draw_rect(s.get(), 2, 2, 65536 + 1, 0, ink);
    EXPECT_TRUE(inked().empty());
    // Covers columns -70000 to 0, so a single pixel reaches the surface.
    draw_rect(s.get(), -70000, 0, 70001, 1, ink);
    EXPECT_EQ(inked(), (pixel_set{{0, 0}}));
}

using draw_image_test = canvas_test;

TEST_F(draw_image_test, blits_the_whole_image_clipped_to_the_destination) {
    surface_ptr image(make_surface(3, 2, 32));
    SDL_FillRect(image.get(), nullptr, SDL_MapRGB(image->format, 250, 20, 10));
    EXPECT_EQ(draw_image(38, -1, image.get(), s.get()), 0);
    // Of columns 38 to 40 the last is off the right edge, and of rows -1 and 0 the first is above
    // the top.
    EXPECT_EQ(inked(), (pixel_set{{38, 0}, {39, 0}}));
}

TEST_F(draw_image_test, an_image_placed_beyond_sixteen_bits_is_not_drawn_elsewhere) {
    surface_ptr image(make_surface(3, 2, 32));
    SDL_FillRect(image.get(), nullptr, SDL_MapRGB(image->format, 250, 20, 10));
    // Cut to 16 bits, 65537 would become 1 and show up on the canvas. Being wholly outside is no
    // error, so the result is still 0.
    EXPECT_EQ(draw_image(65536 + 1, 1, image.get(), s.get()), 0);
    EXPECT_TRUE(inked().empty());
}

TEST_F(draw_image_test, a_null_image_reports_the_failed_blit) {
    tess_test::captured_stream err;
    EXPECT_EQ(draw_image(0, 0, nullptr, s.get()), 1);
    const std::string text = err.release();
    // rfind with position 0 tests only the start of the text, so the reason after the prefix is
    // left open.
    EXPECT_EQ(text.rfind("Unable to blit surface: ", 0), 0u) << text;
    EXPECT_EQ(text.back(), '\n');
}

} // namespace
