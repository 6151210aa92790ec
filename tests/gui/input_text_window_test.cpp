// The text prompt: Return, keypad Enter and Escape, buttons that act on the
// press, an entry that always has the keyboard; and click_button_at.
#include "gui_fixture.hpp"

#include "graphics/draw.hpp"
#include "graphics/gui_resources.hpp"
#include "gui/click_button_at.hpp"
#include "gui/input_text_window.hpp"
#include "gui/plain_button.hpp"

#include <memory>
#include <string>
#include <vector>

using namespace gui_test;

namespace {

// A prompt at (412, 344, 200, 80): OK spans (512, 404)-(558, 420) and Cancel
// (562, 404)-(608, 420); the entry is (416, 384, 192, 16).
struct prompt : ::testing::Test {
    // The window is given the address of this member, so it must be declared before w: members are
    // destroyed in reverse order, and the resources outlive the window.
    gui_resources resources{font(), 32, 32, nullptr, nullptr, nullptr};
    std::vector<std::string> oks, cancels;
    // What the OK handler answers; a test sets it to 0 to refuse the text.
    int ok_result = 1;
    input_text_window w{screen(),
                        nullptr,
                        &resources,
                        rect(412, 344, 200, 80),
                        "Please enter file name:",
                        "map",
                        color(160, 0, 0),
                        color(80, 0, 0),
                        color(255, 255, 255),
                        [this](const std::string& t) {
                            // Both handlers record the text they are given, so the tests can check
                            // how often each was called and with what.
                            oks.push_back(t);
                            return ok_result;
                        },
                        [this](const std::string& t) {
                            cancels.push_back(t);
                            return 1;
                        }};
};

} // namespace

// The numbers follow from the prompt's area with a margin of 4: the entry starts at 412 + 4 and is
// 200 - 8 = 192 wide, Cancel ends at 562 + 46 = 608, 4 short of the right edge at 612, and OK ends
// 4 before Cancel begins.
TEST_F(prompt, layout_of_entry_and_buttons) {
    EXPECT_EQ("textbox", w.entry.get_name());
    EXPECT_EQ("map", w.entry.get_value());
    EXPECT_EQ(416, w.entry.area.x);
    EXPECT_EQ(384, w.entry.area.y);
    EXPECT_EQ(192, w.entry.area.w);
    EXPECT_EQ(16, w.entry.area.h);
    ASSERT_EQ(2u, w.buttons.size());
    const button* ok = w.buttons.front();
    const button* cancel = w.buttons.back();
    EXPECT_EQ("OK", ok->get_name());
    EXPECT_EQ("Cancel", cancel->get_name());
    EXPECT_EQ(512, ok->area.x);
    EXPECT_EQ(404, ok->area.y);
    EXPECT_EQ(562, cancel->area.x);
    EXPECT_EQ(46, cancel->area.w);
}

TEST_F(prompt, return_keypad_enter_and_escape_answer_whatever_the_text) {
    // The expected counts are running totals, because one window receives all three keys.
    // handle_input just returns the handler's answer, so the window is still usable after a 1.
    const struct {
        int sym;
        Uint16 unicode;
        size_t oks, cancels;
    } cases[] = {{SDLK_RETURN, 13, 1, 0}, {SDLK_KP_ENTER, 13, 2, 0}, {SDLK_ESCAPE, 27, 2, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(1, w.handle_input(key(c.sym, c.unicode))) << c.sym;
        EXPECT_EQ(c.oks, oks.size());
        EXPECT_EQ(c.cancels, cancels.size());
    }
    EXPECT_EQ((std::vector<std::string>{"map", "map"}), oks);
    w.entry.text.clear();
    ok_result = 0; // an empty name keeps the prompt open
    EXPECT_EQ(0, w.handle_input(key(SDLK_RETURN, 13)));
    EXPECT_EQ("", oks.back());
    // Still the text from Escape: the refused Return did not reach the cancel handler.
    EXPECT_EQ("map", cancels.back());
}

TEST_F(prompt, buttons_act_on_the_press_and_typing_goes_to_the_entry) {
    EXPECT_EQ(0, w.handle_input(mouse(SDL_MOUSEMOTION, 0, 0)));
    // Nothing has clicked on the entry before this key. The text goes from "map" to "maps", back
    // to "map" and then to "map2".
    EXPECT_EQ(0, w.handle_input(typed('s')));
    EXPECT_EQ(0, w.handle_input(key(SDLK_BACKSPACE, 8)));
    EXPECT_EQ(0, w.handle_input(typed('2')));
    EXPECT_EQ("map2", w.entry.get_value());
    // The point is inside OK, so the release is ignored for its type and not for its position.
    EXPECT_EQ(0, w.handle_input(release(530, 410))); // releases do nothing
    EXPECT_TRUE(oks.empty());
    EXPECT_EQ(1, w.handle_input(press(558, 420))); // OK's inclusive corner
    EXPECT_EQ((std::vector<std::string>{"map2"}), oks);
    // Any mouse button will do here too: the right one presses Cancel, which is handed the edited
    // text as well.
    EXPECT_EQ(1, w.handle_input(mouse(SDL_MOUSEBUTTONDOWN, 570, 410, SDL_BUTTON_RIGHT)));
    EXPECT_EQ((std::vector<std::string>{"map2"}), cancels);
    EXPECT_EQ(0, w.handle_input(press(420, 350))); // on the prompt text
}

TEST_F(prompt, draws_background_prompt_entry_and_buttons) {
    clear_screen();
    EXPECT_EQ(0, w.draw_stack());
    EXPECT_EQ(color(160, 0, 0), sdl_get_pixel(screen(), 413, 345));
    // The last pixel of the entry: 416 + 192 - 1 = 607 and 384 + 16 - 1 = 399.
    EXPECT_EQ(color(80, 0, 0), sdl_get_pixel(screen(), 607, 399)); // entry right end
    EXPECT_EQ(color(0, 0, 0), sdl_get_pixel(screen(), 520, 404));  // OK's top ring
    EXPECT_EQ(color(1, 2, 3), sdl_get_pixel(screen(), 612, 344));  // beyond the prompt
    // The search asks only for some pixel in the prompt's line that differs from the background,
    // so it does not depend on the shapes of the font's letters.
    bool prompt_text = false;
    for (int x = 418; x < 500 && !prompt_text; ++x)
        for (int y = 350; y < 364; ++y)
            prompt_text = prompt_text || sdl_get_pixel(screen(), x, y) != color(160, 0, 0);
    EXPECT_TRUE(prompt_text);
}

TEST(input_text_window, destroyed_with_open_subwindows_as_a_subwindow) {
    gui_resources resources(font(), 32, 32, nullptr, nullptr, nullptr);
    // One handler serves as both OK and Cancel, for the outer and the inner windows.
    auto cancel = [](const std::string&) { return 1; };
    auto* outer = new input_text_window(screen(), nullptr, &resources, rect(0, 0, 200, 80), "", "",
                                        color(), color(), color(), cancel, cancel);
    // The outer window takes ownership of the subwindow, which is why the test never deletes one
    // itself.
    outer->add_subwindow(new input_text_window(screen(), nullptr, &resources, rect(0, 0, 200, 80),
                                               "", "", color(), color(), color(), cancel, cancel));
    // The inner window takes the key and is removed. Its 1 is not passed on: had the outer window
    // handled Escape itself, the result would have been 1.
    EXPECT_EQ(0, outer->dispatch_input(key(SDLK_ESCAPE, 27)));
    EXPECT_EQ(0u, outer->subwindow_count());
    outer->add_subwindow(new input_text_window(screen(), nullptr, &resources, rect(0, 0, 200, 80),
                                               "", "", color(), color(), color(), cancel, cancel));
    delete outer; // ASan's leak check covers the one still open
}

TEST(click_button_at, first_hit_counts_even_without_a_handler) {
    // The list holds plain pointers, so this vector keeps the buttons alive. Each is allocated
    // separately, and its address stays valid when the vector grows.
    std::vector<std::unique_ptr<plain_button>> owned;
    std::list<button*> list;
    auto add = [&](rect r, boost::function<int()> f) {
        owned.push_back(std::make_unique<plain_button>(r, "b", font(), color(), color(), f));
        list.push_back(owned.back().get());
    };
    // The order of the list decides between overlapping buttons. Point (5, 5) lies in the first
    // two, but the label comes first and has no handler, so the answer is 0 and not 4.
    add(rect(0, 0, 10, 10), boost::function<int()>());
    add(rect(0, 0, 40, 40), [] { return 4; });
    add(rect(50, 0, 10, 10), [] { return 6; });
    const struct {
        SDL_Event event;
        int result;
    } cases[] = {
        {press(5, 5), 0},          {release(5, 5), 0}, // the label covers it
        {press(30, 30), 4},        {release(40, 40), 4},
        {press(55, 10), 6},        {mouse(SDL_MOUSEMOTION, 30, 30), 0},
        {key(SDLK_RETURN, 13), 0}, {press(100, 100), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, click_button_at(list, c.event)) << int(c.event.type);
}
