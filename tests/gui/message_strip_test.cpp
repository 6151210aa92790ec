// The message strip under a dialog: wrapping to the width and repainting the
// tallest strip it has shown, so nothing of an earlier message stays.
#include "gui_fixture.hpp"

#include "graphics/draw.hpp"
#include "gui/message_strip.hpp"

using namespace gui_test;

namespace {

const color bg(160, 0, 0), fg(255, 255, 255), outside(1, 2, 3);

// Rows below y that are painted with the strip's background in its margin.
int painted_rows(int x, int y) {
    int rows = 0;
    while (sdl_get_pixel(screen(), x + 1, y + rows) == bg)
        ++rows;
    return rows;
}

bool text_in_rows(int x, int y0, int y1, int w) {
    for (int y = y0; y < y1; ++y)
        for (int px = x; px < x + w; ++px)
            if (sdl_get_pixel(screen(), px, y) != bg)
                return true;
    return false;
}

} // namespace

TEST(message_strip, wraps_to_the_width_and_never_leaves_an_older_message_behind) {
    message_strip strip(font(), bg, fg);
    clear_screen(outside);
    strip.draw(screen(), 100, 200, 200);
    EXPECT_EQ(0, painted_rows(100, 200)); // nothing to say, nothing drawn

    strip.set("a reason long enough to take three lines of a narrow dialog's strip");
    const std::vector<std::string> lines = strip.lines(200);
    ASSERT_EQ(3u, lines.size());
    strip.draw(screen(), 100, 200, 200);
    const int tall = painted_rows(100, 200);
    EXPECT_EQ(tall, strip.height(200));
    EXPECT_TRUE(text_in_rows(100, 200 + tall - 16, 200 + tall, 200));

    strip.set("short");
    EXPECT_EQ(1u, strip.lines(200).size());
    clear_screen(outside);
    strip.draw(screen(), 100, 200, 200);
    EXPECT_EQ(tall, painted_rows(100, 200));
    EXPECT_TRUE(text_in_rows(100, 200, 200 + 18, 200));
    EXPECT_FALSE(text_in_rows(100, 200 + 22, 200 + tall, 200));

    strip.set("");
    strip.draw(screen(), 100, 200, 200);
    EXPECT_EQ(tall, painted_rows(100, 200));
    EXPECT_FALSE(text_in_rows(100, 200, 200 + tall, 200));
    // Nothing beside or below the strip.
    EXPECT_EQ(outside, sdl_get_pixel(screen(), 99, 205));
    EXPECT_EQ(outside, sdl_get_pixel(screen(), 300, 205));
    EXPECT_EQ(outside, sdl_get_pixel(screen(), 150, 200 + tall));
}
