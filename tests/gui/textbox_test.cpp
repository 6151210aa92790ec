// Text boxes: the editing keys, the digit filter and the drawing of the box.
#include "gui_fixture.hpp"

#include "graphics/draw.hpp"
#include "gui/numeric_textbox.hpp"

#include <vector>

using namespace gui_test;

namespace {

const SDL_Event backspace = key(SDLK_BACKSPACE, 8);

// One row feeds the same keys to two boxes: `text` is what the plain box must end up with and
// `numeric_text` what the numeric one must.
struct edit_case {
    const char* start;
    std::vector<SDL_Event> keys;
    const char* text;
    const char* numeric_text;
};

} // namespace

TEST(textbox, editing_keys_and_the_numeric_filter) {
    const edit_case cases[] = {
        {"", {typed('a'), typed('b'), backspace, typed('c')}, "ac", ""},
        {"", {backspace}, "", ""},
        {"8", {typed('x'), typed('-'), typed(' '), typed('7')}, "8x- 7", "87"},
        {"80", {backspace, backspace}, "", ""},
        {"", {typed('~'), typed('0'), typed('9')}, "~09", "09"},
        // Accented letters are typed as UTF-8; Return, Escape, Tab, Delete, arrows, C1
        // controls and halves of surrogate pairs are dropped.
        {"1",
         {key('e', 0xE9), key(SDLK_RETURN, 13), key(SDLK_ESCAPE, 27), key(SDLK_TAB, 9),
          key(SDLK_DELETE, 127), key(SDLK_LEFT, 0), key(SDLK_UNKNOWN, 0x85),
          key(SDLK_UNKNOWN, 0xD800)},
         "1\xC3\xA9",
         "1"},
        // Two-byte letters: "Łódź"; Backspace takes the whole last one.
        {"",
         {key(SDLK_UNKNOWN, 0x141), key(SDLK_UNKNOWN, 0xF3), typed('d'), key(SDLK_UNKNOWN, 0x17A)},
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         ""},
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         {backspace},
         "\xC5\x81\xC3\xB3"
         "d",
         "\xC5\x81\xC3\xB3"
         "d"},
        {"\xC5\x81\xC3\xB3", {backspace, backspace}, "", ""},
        // Three-byte characters: 日本, Backspace, 列.
        {"",
         {key(SDLK_UNKNOWN, 0x65E5), key(SDLK_UNKNOWN, 0x672C), backspace,
          key(SDLK_UNKNOWN, 0x5217)},
         "\xE6\x97\xA5\xE5\x88\x97",
         ""},
        {"a\xE6\x97\xA5", {backspace}, "a", "a"},
        // A text that does not end in a whole character loses one byte.
        {"a\xE6\x97", {backspace}, "a\xE6", "a\xE6"},
    };
    for (const edit_case& c : cases) {
        // New boxes for each row, so no text carries over from one case to the next.
        textbox t(font(), rect(0, 0, 80, 16), color(), color(), "t", c.start);
        numeric_textbox n(font(), rect(0, 0, 80, 16), color(), color(), "n", 0);
        // The constructor of the numeric box takes an int, so the starting text is put in directly
        // afterwards. This goes round the digit filter, which works on typed keys: a row may start
        // with "a\xE6\x97\xA5", and Backspace must then leave the "a" in the numeric box too.
        n.text = c.start;
        for (const SDL_Event& e : c.keys) {
            // The answer is 0 for keys that are dropped as well as for keys that edit, since a
            // non-zero answer is what closes a dialog.
            EXPECT_EQ(0, t.handle_input(e));
            EXPECT_EQ(0, n.handle_input(e));
        }
        EXPECT_EQ(c.text, t.get_value()) << "from '" << c.start << "'";
        EXPECT_EQ(c.numeric_text, n.get_value()) << "from '" << c.start << "'";
    }
}

TEST(textbox, only_key_downs_edit) {
    textbox t(font(), rect(0, 0, 80, 16), color(), color(), "t", "");
    // The event still carries the character 'a' and differs from a typed one in its type alone, so
    // a box that looked only at the character would add it.
    SDL_Event up = typed('a');
    up.type = SDL_KEYUP;
    EXPECT_EQ(0, t.handle_input(up));
    EXPECT_EQ(0, t.handle_input(release(5, 5)));
    EXPECT_EQ("", t.get_value());
}

TEST(numeric_textbox, starts_with_the_value_in_decimal) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{80, "80"}, {0, "0"}, {-12, "-12"}, {1234567, "1234567"}};
    // The start value is written without the digit filter in the way: -12 keeps its minus sign,
    // although a typed '-' is dropped.
    for (const auto& c : cases) {
        numeric_textbox n(font(), rect(0, 0, 80, 16), color(), color(), "X dimension", c.value);
        EXPECT_EQ(c.text, n.get_value());
        EXPECT_EQ("X dimension", n.get_name());
    }
}

TEST(textbox, draws_background_and_text_at_two_pixels_in) {
    const color bg(80, 0, 0), fg(255, 255, 255);
    // The box covers columns 100 to 179 and rows 100 to 115, so (179, 115) is its last pixel and
    // (180, 115) the first one to the right, which must keep the colour of the cleared screen.
    textbox t(font(), rect(100, 100, 80, 16), bg, fg, "t", "");
    clear_screen();
    EXPECT_EQ(0, t.draw(screen()));
    EXPECT_EQ(bg, sdl_get_pixel(screen(), 100, 100));
    EXPECT_EQ(bg, sdl_get_pixel(screen(), 179, 115));
    EXPECT_EQ(color(1, 2, 3), sdl_get_pixel(screen(), 180, 115));

    t.text = "||||";
    EXPECT_EQ(0, t.draw(screen()));
    bool text_seen = false;
    // Any pixel that is not exactly the background counts as text, including the blended edges of
    // the letters. None may lie left of column 102 or above row 102.
    for (int x = 100; x < 180; ++x) {
        for (int y = 100; y < 116; ++y) {
            if (sdl_get_pixel(screen(), x, y) != bg) {
                text_seen = true;
                EXPECT_GE(x, 102);
                EXPECT_GE(y, 102);
            }
        }
    }
    // Without this check the loop would also pass when no text is drawn at all.
    EXPECT_TRUE(text_seen);
}

TEST(textbox, a_text_wider_than_the_box_shows_its_end_and_stays_inside) {
    const color bg(80, 0, 0), fg(255, 255, 255), outside(1, 2, 3);
    // Sixty letters are far wider than the 80 pixels of the box. The two bars mark the end of the
    // text, which is the part that has to stay visible.
    textbox t(font(), rect(100, 100, 80, 16), bg, fg, "t", std::string(60, 'm') + "||");
    clear_screen(outside);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(0, t.draw(screen()));
    int w = 0, h = 0;
    ASSERT_EQ(0, TTF_SizeUTF8(font(), t.text.c_str(), &w, &h));
    // The text is aligned by its right end, two pixels inside the box: its end is at 178, so a
    // text 500 pixels wide would start at -322.
    EXPECT_EQ(100 + 80 - 2 - w, t.text_x());
    for (int y = 90; y < 130; ++y)
        for (int x = 0; x < 300; ++x)
            if (x < 100 || x >= 180 || y < 100 || y >= 116) {
                // An assertion that stops the test, so that a text spilling out reports its first
                // pixel and not thousands of them.
                ASSERT_EQ(outside, sdl_get_pixel(screen(), x, y)) << x << ", " << y;
            }
    // The bars at the end are drawn near the right edge, never in the last two columns.
    bool end_seen = false;
    // These are the last ten columns before the two-pixel margin, 168 to 177.
    for (int x = 168; x < 178; ++x)
        for (int y = 102; y < 116; ++y)
            end_seen = end_seen || sdl_get_pixel(screen(), x, y) != bg;
    EXPECT_TRUE(end_seen);
    for (int y = 100; y < 116; ++y)
        EXPECT_EQ(bg, sdl_get_pixel(screen(), 179, y));
    // A screen clip set by the caller survives the drawing.
    SDL_Rect clip = {10, 20, 30, 40}, after;
    // This clip does not touch the box at all, so a draw that sets a clip of its own has to put
    // the old one back afterwards.
    SDL_SetClipRect(screen(), &clip);
    t.draw(screen());
    SDL_GetClipRect(screen(), &after);
    // A null clip means the whole surface again; it is reset before the checks so that a failure
    // cannot leave the small clip on the screen.
    SDL_SetClipRect(screen(), nullptr);
    EXPECT_EQ(10, after.x);
    EXPECT_EQ(40, after.h);
}

TEST(textbox, the_caret_stands_after_the_text_and_follows_typing) {
    const color bg(80, 0, 0), fg(255, 255, 255);
    textbox t(font(), rect(100, 100, 80, 16), bg, fg, "t", "");
    // With no text the caret stands where the first letter would start: 100 plus the margin of 2.
    EXPECT_EQ(102, t.caret_x());
    clear_screen();
    t.draw(screen());
    t.draw_caret(screen());
    // The caret is a line in the text colour from row 102 to row 113; row 101 above it stays
    // background.
    for (int y = 102; y < 114; ++y)
        EXPECT_EQ(fg, sdl_get_pixel(screen(), 102, y)) << y;
    EXPECT_EQ(bg, sdl_get_pixel(screen(), 102, 101));
    int last = t.caret_x();
    // These letters take one, two and three bytes in UTF-8. The caret has to move right for each,
    // so its place must come from the width of the whole encoded text.
    for (Uint16 ch : {Uint16('W'), Uint16(0xFC), Uint16(0x65E5)}) {
        t.handle_input(key(SDLK_UNKNOWN, ch));
        EXPECT_GT(t.caret_x(), last);
        last = t.caret_x();
    }
    t.handle_input(key(SDLK_BACKSPACE, 8));
    EXPECT_LT(t.caret_x(), last);
    // A long text keeps the caret inside the box, at its end.
    t.text = std::string(60, 'm');
    // The end of the text is held at 100 + 80 - 2 = 178, however long the text gets.
    EXPECT_EQ(178, t.caret_x());
}
