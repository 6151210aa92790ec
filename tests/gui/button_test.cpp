// Buttons: the inclusive click test, labels, faces and their surface formats,
// checkboxes and radio buttons read back pixel by pixel.
#include "gui_fixture.hpp"

#include "graphics/draw.hpp"
#include "gui/checkbox.hpp"
#include "gui/plain_button.hpp"
#include "gui/radio_button.hpp"
#include "gui/texture_button.hpp"
#include "test_support.hpp"

#include <memory>

using namespace gui_test;

namespace {

const color white(255, 255, 255);
const color black(0, 0, 0);

// A button whose handler counts its calls and returns a chosen result.
struct counted_button : ::testing::Test {
    // The fixture is built anew for each test, so the count starts at zero every time.
    int clicks = 0;
    // Any non-zero number would do: the handler's result has to differ from the 0 that an ignored
    // event returns.
    int result = 7;
    // The handler holds this and reads result when it is called, so a test may change result after
    // the button has been built.
    plain_button b{rect(100, 50, 40, 20), "Go", font(), color(200, 100, 50), black, [this] {
                       ++clicks;
                       return result;
                   }};
};

} // namespace

// For rect(10, 20, 5, 8) both x = 10 and x = 15 are inside, and so are y = 20 and y = 28, which
// makes the clickable area one pixel wider and higher than w and h say. The first four cases are
// the corners; the other four lie one step beyond each edge.
TEST(rect, contains_is_inclusive_on_every_edge) {
    const rect r(10, 20, 5, 8);
    struct case_ {
        int x, y;
        bool inside;
    } cases[] = {{10, 20, true}, {15, 28, true},  {15, 20, true},  {10, 28, true},
                 {9, 20, false}, {16, 20, false}, {10, 19, false}, {10, 29, false}};
    for (const case_& c : cases)
        EXPECT_EQ(c.inside, r.contains(c.x, c.y)) << c.x << "," << c.y;
}

TEST_F(counted_button, release_on_the_far_corner_fires_and_one_beyond_does_not) {
    EXPECT_EQ(7, b.handle_input(release(140, 70))); // (x + w, y + h)
    EXPECT_EQ(1, clicks);
    // x = 141 is one past 100 + 40. The three misses each break a single limit: right, bottom,
    // then left.
    EXPECT_EQ(0, b.handle_input(release(141, 50)));
    EXPECT_EQ(0, b.handle_input(release(100, 71)));
    EXPECT_EQ(0, b.handle_input(release(99, 60)));
    EXPECT_EQ(1, clicks);
}

TEST_F(counted_button, every_mouse_button_fires_on_release_only) {
    // In this SDL interface a turn of the wheel arrives as a mouse button event, so the wheel
    // entries are buttons like the others and fire the handler too.
    const Uint8 buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT,
                             SDL_BUTTON_WHEELUP, SDL_BUTTON_WHEELDOWN};
    for (Uint8 which : buttons)
        EXPECT_EQ(7, b.handle_input(mouse(SDL_MOUSEBUTTONUP, 110, 60, which))) << int(which);
    EXPECT_EQ(5, clicks);
    // The same point as in the loop, so only the event type can account for the 0.
    EXPECT_EQ(0, b.handle_input(mouse(SDL_MOUSEBUTTONDOWN, 110, 60)));
    EXPECT_EQ(0, b.handle_input(key(SDLK_RETURN, 13)));
    EXPECT_EQ(5, clicks);
}

TEST(plain_button, label_without_handler_ignores_clicks) {
    // An empty boost::function throws when it is called, so the 0 from the click below also shows
    // that the button tests its handler first.
    plain_button label(rect(0, 0, 50, 16), "Quit?", font(), white, black, boost::function<int()>());
    EXPECT_EQ("Quit?", label.get_name());
    EXPECT_EQ("", label.get_value());
    EXPECT_EQ(0, label.handle_input(release(10, 10)));
    ASSERT_NE(nullptr, label.face);
    clear_screen();
    EXPECT_EQ(0, label.draw(screen()));
}

// The frame is made of rings that brighten inwards: ring i has i tenths of the face colour. For
// (200, 100, 50) ring 0 is black, ring 1 is (20, 10, 5), ring 4 is (80, 40, 20) and ring 9 is
// (180, 90, 45); from the tenth pixel on the face has its full colour.
TEST(plain_button, face_darkens_to_black_at_the_edge_and_is_opaque_rgb) {
    const color face(200, 100, 50);
    plain_button b(rect(300, 200, 40, 30), "x", font(), face, black, boost::function<int()>());
    SDL_Surface* s = b.face;
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(40, s->w);
    EXPECT_EQ(30, s->h);
    EXPECT_EQ(32, s->format->BitsPerPixel);
    // Red lies in the lowest byte and there is no alpha mask, so a blit copies the face without
    // blending.
    EXPECT_EQ(0x000000FFu, s->format->Rmask);
    EXPECT_EQ(0x0000FF00u, s->format->Gmask);
    EXPECT_EQ(0x00FF0000u, s->format->Bmask);
    EXPECT_EQ(0u, s->format->Amask);

    // The frame is not symmetrical. On the left and at the top ring 0 is visible, but the last
    // column, x = 39, and the last row, y = 29, already show ring 1. Code that draws the rings
    // evenly on all sides would fail the third and fourth cases.
    struct case_ {
        int x, y;
        color expected;
    } cases[] = {
        {5, 0, black},               // ring 0, top
        {0, 5, black},               // ring 0, left
        {39, 5, color(20, 10, 5)},   // right edge shows ring 1
        {5, 29, color(20, 10, 5)},   // bottom edge shows ring 1
        {9, 15, color(180, 90, 45)}, // ring 9 on the left
        {10, 15, face},              // inside the rings
        {4, 4, color(80, 40, 20)},   // corner of ring 4
    };
    for (const case_& c : cases) {
        const color got = sdl_get_pixel(s, c.x, c.y);
        EXPECT_EQ(c.expected, got)
            << c.x << "," << c.y << " got " << got.r << " " << got.g << " " << got.b;
    }
}

TEST(plain_button, blits_its_face_at_the_area_corner) {
    plain_button b(rect(300, 200, 40, 30), "x", font(), color(200, 100, 50), black,
                   boost::function<int()>());
    clear_screen();
    EXPECT_EQ(0, b.draw(screen()));
    // Screen pixel (300, 205) is face pixel (0, 5), on the black ring 0; (311, 215) below is face
    // pixel (11, 15), just inside the rings.
    EXPECT_EQ(black, sdl_get_pixel(screen(), 300, 205));
    EXPECT_EQ(color(200, 100, 50), sdl_get_pixel(screen(), 311, 215));
    EXPECT_EQ(color(1, 2, 3), sdl_get_pixel(screen(), 340, 215)); // one beyond the face
}

TEST(plain_button, empty_label_has_no_face_but_still_clicks) {
    int clicks = 0;
    plain_button b(rect(10, 10, 40, 16), "", font(), white, black, [&] { return ++clicks; });
    EXPECT_EQ(nullptr, b.face);
    // Each frame gets its own capture, so the second pass shows that the failed draw is reported
    // again and not just once.
    for (int frame = 0; frame < 2; ++frame) {
        tess_test::captured_stream err;
        EXPECT_EQ(1, b.draw(screen()));
        // find gives 0 only if the captured text begins with the message; a missing message gives
        // npos and fails.
        EXPECT_EQ(0u, err.release().find("Unable to blit surface: "));
    }
    // The handler returns the count it has just raised, so 1 is both the result and the number of
    // calls.
    EXPECT_EQ(1, b.handle_input(release(20, 20)));
    EXPECT_EQ(1, clicks);
}

TEST(texture_button, blits_the_borrowed_image_unscaled) {
    // The image is twice as wide and high as the button's area, which lets the test tell the drawn
    // size from the clickable one.
    SDL_Surface* image = SDL_CreateRGBSurface(0, 8, 8, 32, 0xFF, 0xFF00, 0xFF0000, 0);
    ASSERT_NE(nullptr, image);
    SDL_FillRect(image, nullptr, SDL_MapRGB(image->format, 0, 200, 0));
    {
        texture_button b("", rect(50, 50, 4, 4), image, [] { return 3; });
        clear_screen();
        EXPECT_EQ(0, b.draw(screen()));
        // This is the image's last pixel, (7, 7), which lies beyond the 4 by 4 area: the area
        // gives the position but neither scales nor clips the image.
        EXPECT_EQ(color(0, 200, 0), sdl_get_pixel(screen(), 57, 57));
        EXPECT_EQ(0, b.handle_input(release(56, 56))); // outside the area, inside the image
        EXPECT_EQ(3, b.handle_input(release(54, 54)));
    }
    // Had the button freed the image, this read and the SDL_FreeSurface after it would touch
    // released memory.
    EXPECT_EQ(8, image->w); // still ours to free
    SDL_FreeSurface(image);
}

TEST(checkbox, clicks_toggle_the_value_and_never_close) {
    checkbox c(rect(0, 0, 16, 16), white, black, "Wrap X", true);
    EXPECT_EQ("1", c.get_value());
    // The click changes the value yet returns 0, the same as an event that did nothing, so callers
    // must read the value to learn of the change.
    EXPECT_EQ(0, c.handle_input(release(8, 8)));
    EXPECT_EQ("0", c.get_value());
    EXPECT_FALSE(c.is_checked());
    EXPECT_EQ(0, c.handle_input(release(8, 8)));
    EXPECT_EQ("1", c.get_value());
    EXPECT_EQ(0, c.handle_input(release(30, 8)));
    EXPECT_EQ("1", c.get_value());
}

TEST(checkbox, draws_frame_fill_and_a_cross_while_checked) {
    const color fill(80, 0, 0), line(255, 255, 255);
    checkbox c(rect(200, 100, 16, 16), fill, line, "c", false);
    ASSERT_NE(nullptr, c.face);
    EXPECT_EQ(0u, c.face->format->Amask);
    clear_screen();
    EXPECT_EQ(0, c.draw(screen()));
    EXPECT_EQ(line, sdl_get_pixel(screen(), 200, 100));
    // The right side of the frame is at 200 + 16 - 1 = 215.
    EXPECT_EQ(line, sdl_get_pixel(screen(), 215, 108));
    EXPECT_EQ(fill, sdl_get_pixel(screen(), 205, 105));
    EXPECT_EQ(fill, sdl_get_pixel(screen(), 208, 108));

    // The state is changed directly, without a click, and the next draw must show it.
    c.toggle();
    EXPECT_EQ(0, c.draw(screen()));
    EXPECT_EQ(line, sdl_get_pixel(screen(), 208, 108)); // both diagonals
    // Relative to the box these are (5, 10) and (10, 10), one on each diagonal, while (5, 8) in
    // the last check lies on neither and keeps the fill.
    EXPECT_EQ(line, sdl_get_pixel(screen(), 205, 110));
    EXPECT_EQ(line, sdl_get_pixel(screen(), 210, 110));
    EXPECT_EQ(fill, sdl_get_pixel(screen(), 205, 108));
}

TEST(radio_button, reports_its_value_only_while_selected) {
    int selections = 0;
    radio_button r(rect(0, 0, 16, 16), white, "size", "3x3", false, [&] {
        ++selections;
        return 5;
    });
    EXPECT_EQ("size", r.get_name());
    EXPECT_EQ("", r.get_value());
    // The click selects the button and passes on the handler's 5.
    EXPECT_EQ(5, r.handle_input(release(4, 4)));
    EXPECT_EQ(1, selections);
    EXPECT_TRUE(r.is_selected());
    EXPECT_EQ("3x3", r.get_value());
    r.set_selected(false);
    EXPECT_EQ("", r.get_value());
}

// The frame runs from 0 to 14, not 15, so the last row and column stay transparent. The dot covers
// 3 to 11, nine pixels each way, and both are centred on pixel 7.
TEST(radio_button, frame_and_dot_geometry_of_a_16_pixel_button) {
    const color c(255, 255, 255);
    SDL_Surface* frame = render_radio_frame(16, 16, c);
    SDL_Surface* dot = render_radio_dot(16, 16, c);
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, dot);
    EXPECT_EQ(0xFF000000u, frame->format->Amask);
    EXPECT_EQ(0x000000FFu, frame->format->Rmask);
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            const bool on_frame = (i == 0 || i == 14) && j <= 14;
            const bool on_frame_t = (j == 0 || j == 14) && i <= 14;
            EXPECT_EQ(on_frame || on_frame_t ? 255 : 0, alpha_at(frame, i, j)) << i << "," << j;
            const bool in_dot = i >= 3 && i < 12 && j >= 3 && j < 12;
            EXPECT_EQ(in_dot ? 255 : 0, alpha_at(dot, i, j)) << i << "," << j;
        }
    }
    EXPECT_EQ(c, sdl_get_pixel(frame, 14, 7));
    // The dot is drawn at half the button's colour: 255 / 2 = 127.
    EXPECT_EQ(color(127, 127, 127), sdl_get_pixel(dot, 7, 7));
    // The caller owns both rendered surfaces.
    SDL_FreeSurface(frame);
    SDL_FreeSurface(dot);
}

TEST(radio_button, faces_blend_over_the_screen_and_the_dot_shows_when_selected) {
    radio_button r(rect(400, 300, 16, 16), color(200, 0, 100), "g", "a", false, [] { return 0; });
    clear_screen();
    EXPECT_EQ(0, r.draw(screen()));
    EXPECT_TRUE(blended_close(color(200, 0, 100), sdl_get_pixel(screen(), 400, 300)));
    EXPECT_EQ(color(1, 2, 3), sdl_get_pixel(screen(), 415, 315)); // transparent column 15
    EXPECT_EQ(color(1, 2, 3), sdl_get_pixel(screen(), 407, 307)); // no dot yet
    // Pixel (407, 307) is the centre of the dot, (7, 7) within the button. Once selected it shows
    // about half of (200, 0, 100), that is (100, 0, 50).
    r.select();
    EXPECT_EQ(0, r.draw(screen()));
    EXPECT_TRUE(blended_close(color(100, 0, 50), sdl_get_pixel(screen(), 407, 307)));
}
