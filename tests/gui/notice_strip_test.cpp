// The transient notice: where it is drawn, how long it lasts and its fading.
#include "gui_fixture.hpp"

#include "graphics/draw.hpp"
#include "gui/notice_strip.hpp"

using namespace gui_test;

namespace {

const color under(0, 200, 0);
const color backing(24, 24, 24);

} // namespace

TEST(notice_strip, lies_along_the_bottom_of_its_columns_while_it_lasts) {
    notice_strip n(font());
    EXPECT_FALSE(n.visible(0));
    EXPECT_EQ(0, n.height(600));
    n.show("Grassland: no city can be founded here", 1000);
    EXPECT_EQ("Grassland: no city can be founded here", n.text());
    const int h = n.height(600);
    EXPECT_GT(h, 16);
    EXPECT_LT(h, 40); // one line

    clear_screen(under);
    n.draw(screen(), 128, 768, 600, 1000);
    EXPECT_EQ(backing, sdl_get_pixel(screen(), 128 + 599, 767)); // the far corner
    EXPECT_EQ(backing, sdl_get_pixel(screen(), 128, 768 - h + 3));
    EXPECT_EQ(under, sdl_get_pixel(screen(), 127, 767));         // left of the strip
    EXPECT_EQ(under, sdl_get_pixel(screen(), 128 + 600, 767));   // right of it
    EXPECT_EQ(under, sdl_get_pixel(screen(), 300, 768 - h - 1)); // above it
    bool ink = false;
    for (int x = 128; x < 400; ++x)
        for (int y = 768 - h; y < 768; ++y)
            ink = ink || sdl_get_pixel(screen(), x, y).r > 200;
    EXPECT_TRUE(ink);

    // Full strength for shown_ms, then blended over what lies beneath, then gone.
    const Uint32 fade_start = 1000 + notice_strip::shown_ms;
    EXPECT_TRUE(n.visible(fade_start - 1));
    clear_screen(under);
    n.draw(screen(), 128, 768, 600, fade_start + notice_strip::fade_ms / 2);
    const color half = sdl_get_pixel(screen(), 128 + 599, 767);
    EXPECT_GT(half.g, backing.g + 40);
    EXPECT_LT(half.g, under.g - 40);
    EXPECT_FALSE(n.visible(fade_start + notice_strip::fade_ms));
    clear_screen(under);
    n.draw(screen(), 128, 768, 600, fade_start + notice_strip::fade_ms);
    EXPECT_EQ(under, sdl_get_pixel(screen(), 128 + 599, 767));

    // A new message starts again at full strength; clearing removes it.
    n.show("Protect coasts is on", 50000);
    EXPECT_TRUE(n.visible(50000 + notice_strip::shown_ms / 2));
    n.clear();
    EXPECT_FALSE(n.visible(50001));
    EXPECT_EQ("", n.text());
}

TEST(notice_strip, a_long_message_takes_a_few_lines_at_most) {
    notice_strip n(font());
    std::string text;
    for (int i = 0; i < 80; ++i)
        text += "word ";
    n.show(text, 0);
    EXPECT_EQ(notice_strip::max_lines * 16 + 8, n.height(300));
}
