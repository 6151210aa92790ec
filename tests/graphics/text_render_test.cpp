// Text with characters the font lacks: the fallback font's glyphs on the same line,
// otherwise one box per character; sizes that match what is drawn.
#include "graphics/surface_ptr.hpp"
#include "graphics/text_render.hpp"
#include "sdl_environment.hpp"

#include <gtest/gtest.h>

using graphics_test::font;

namespace {

const SDL_Color white = {255, 255, 255, 0};
const std::string japan = "\xE6\x97\xA5\xE6\x9C\xAC"; // 日本
const std::string lodz = "\xC5\x81\xC3\xB3"
                         "d\xC5\xBA"; // Łódź

Uint8 alpha(SDL_Surface* s, int x, int y) {
    const Uint32 p = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return a;
}

// Runs of columns with some ink, left to right.
int inked_runs(SDL_Surface* s) {
    int runs = 0;
    bool before = false;
    for (int x = 0; x < s->w; ++x) {
        bool inked = false;
        for (int y = 0; y < s->h && !inked; ++y)
            inked = alpha(s, x, y) > 0;
        runs += inked && !before;
        before = inked;
    }
    return runs;
}

int width(TTF_Font* f, const std::string& text) {
    int w = 0, h = 0;
    EXPECT_EQ(0, text_size(f, text, &w, &h)) << text;
    return w;
}

// The program's font with the fallback font for its missing characters while it lives.
class with_fallback {
public:
    with_fallback() : fallback(open_fallback_font(12)) { set_fallback_font(font(), fallback); }
    ~with_fallback() {
        set_fallback_font(font(), nullptr);
        if (fallback)
            TTF_CloseFont(fallback);
    }
    TTF_Font* fallback;
};

TEST(render_text, text_the_font_has_is_rendered_as_sdl_ttf_renders_it) {
    for (const std::string& text : {std::string("Varossi"), lodz}) {
        surface_ptr ours(render_text(font(), text, white));
        surface_ptr theirs(TTF_RenderUTF8_Blended(font(), text.c_str(), white));
        ASSERT_TRUE(ours && theirs);
        EXPECT_EQ(theirs->w, ours->w);
        EXPECT_EQ(theirs->h, ours->h);
        EXPECT_EQ(theirs->w, width(font(), text));
    }
}

TEST(render_text, characters_no_font_has_are_one_box_each) {
    ASSERT_EQ(nullptr, fallback_font(font()));
    for (const std::string& text : {japan, std::string("\xC5"),
                                    std::string("a\xFF"
                                                "b")}) {
        surface_ptr s(render_text(font(), text, white));
        ASSERT_TRUE(s) << SDL_GetError();
        EXPECT_EQ(s->w, width(font(), text));
    }
    surface_ptr two(render_text(font(), japan, white));
    EXPECT_EQ(2, inked_runs(two.get())); // two boxes with a gap between them
    surface_ptr bad(render_text(font(), "\xC5", white));
    EXPECT_EQ(1, inked_runs(bad.get()));
}

TEST(render_text, characters_the_font_lacks_come_from_the_fallback_font) {
    const with_fallback f;
    ASSERT_NE(nullptr, f.fallback) << "tools/setup.sh installs fonts-droid-fallback";
    int fw = 0, fh = 0;
    ASSERT_EQ(0, TTF_SizeUTF8(f.fallback, japan.c_str(), &fw, &fh));
    EXPECT_EQ(fw, width(font(), japan));
    int aw = 0, ah = 0;
    ASSERT_EQ(0, TTF_SizeUTF8(font(), "A", &aw, &ah));
    const std::string mixed = "A" + japan;
    EXPECT_EQ(aw + fw, width(font(), mixed));
    surface_ptr s(render_text(font(), mixed, white));
    ASSERT_TRUE(s);
    EXPECT_EQ(aw + fw, s->w);
    int inked = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = aw; x < s->w; ++x)
            inked += alpha(s.get(), x, y) > 0;
    EXPECT_GT(inked, 40); // glyph strokes, not two thin box outlines
    // What the font has still comes from it.
    surface_ptr plain(render_text(font(), lodz, white));
    surface_ptr theirs(TTF_RenderUTF8_Blended(font(), lodz.c_str(), white));
    EXPECT_EQ(theirs->w, plain->w);
}

} // namespace
