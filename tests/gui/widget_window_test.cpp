// Dialogs built from widgets: layout offsets, focus on press and firing on
// release over the same widget, key bindings, radio groups and drawing.
#include "gui_fixture.hpp"

#include "graphics/draw.hpp"
#include "gui/checkbox.hpp"
#include "gui/combo_box.hpp"
#include "gui/numeric_textbox.hpp"
#include "gui/radio_button.hpp"
#include "gui/widget_window.hpp"

#include <boost/bind/bind.hpp>
#include <memory>
#include <string>
#include <vector>

using namespace gui_test;

namespace {

// A dialog at (100, 100, 200, 100) with a button "OK" at offset (10, 76, 80, 16),
// i.e. screen (110, 176) to (190, 192), and a numeric box at (110, 20).
struct dialog : ::testing::Test {
    // These are declared before `w` and so outlive it: members are destroyed in reverse order, and
    // the handler of the button writes to them through `this`.
    int ok_calls = 0;
    // What the OK handler answers. Zero leaves the dialog open; a test sets it to 1 to see the
    // answer come out of dispatch_input.
    int ok_result = 0;
    const widget_window* seen = nullptr;
    widget_window w{screen(), font(), rect(100, 100, 200, 100), color(160, 0, 0)};

    void SetUp() override {
        // The colours have to be set before the widgets are added, because each widget takes a
        // copy when it is made.
        w.set_text_color(color(255, 255, 255));
        w.set_button_color(color(80, 0, 0));
        w.add_label(2, 2, 100, 16, "New map");
        w.add_numeric_textbox(110, 20, "X dimension", 80);
        w.add_button(10, 76, 80, 16, "OK", [this](const widget_window* d) {
            ++ok_calls;
            seen = d;
            return ok_result;
        });
    }
    // Finds the first widget of that name in list order, or null. A label or button is found by
    // the text it shows.
    widget* named(const std::string& name) {
        for (widget* x : w.widgets)
            if (x->get_name() == name)
                return x;
        return nullptr;
    }
};

// A non-zero answer from a handler is what makes the parent window destroy the dialog.
int close_dialog(const widget_window*) {
    return 1;
}
// The tests bind the first two arguments and leave the dialog as a placeholder, which gives a
// handler with a counter and a fixed answer.
int count_call(int* calls, int result, const widget_window*) {
    ++*calls;
    return result;
}

} // namespace

TEST_F(dialog, adders_place_widgets_at_offsets_from_the_corner) {
    ASSERT_EQ(3u, w.widgets.size());
    // Offsets count from the dialog's corner at (100, 100), so the numeric box added at (110, 20)
    // lies at (210, 120). It is added without a size and gets 80 by 16.
    const struct {
        const char* name;
        rect area;
    } cases[] = {{"New map", rect(102, 102, 100, 16)},
                 {"X dimension", rect(210, 120, 80, 16)},
                 {"OK", rect(110, 176, 80, 16)}};
    for (const auto& c : cases) {
        widget* x = named(c.name);
        ASSERT_NE(nullptr, x) << c.name;
        EXPECT_EQ(c.area.x, x->area.x) << c.name;
        EXPECT_EQ(c.area.y, x->area.y) << c.name;
        EXPECT_EQ(c.area.w, x->area.w) << c.name;
        EXPECT_EQ(c.area.h, x->area.h) << c.name;
    }
    // The cast also proves the type: a plain text box under this name would give null here.
    auto* box = dynamic_cast<numeric_textbox*>(named("X dimension"));
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("80", box->get_value());
    EXPECT_EQ(color(80, 0, 0), box->background_color);
    EXPECT_EQ(color(255, 255, 255), box->text_color);
}

TEST_F(dialog, a_button_fires_on_release_only_after_a_press_on_it) {
    // Nothing has the focus yet, and a release fires only the widget that an earlier press
    // focused.
    EXPECT_EQ(0, w.dispatch_input(release(150, 184))); // never pressed
    EXPECT_EQ(0, ok_calls);
    EXPECT_EQ(0, w.dispatch_input(press(150, 184)));
    EXPECT_EQ(named("OK"), w.focus);
    EXPECT_EQ(0, ok_calls); // nothing on the press
    ok_result = 1;
    // The hit area includes x + w and y + h: 110 + 80 = 190 and 176 + 16 = 192, one pixel past the
    // last one drawn. The dialog has no parent here, so the handler's answer is returned as it is.
    EXPECT_EQ(1, w.dispatch_input(release(190, 192))); // inclusive corner
    EXPECT_EQ(1, ok_calls);
    // The handler is passed the dialog itself, which lets a plain function read the other widgets.
    EXPECT_EQ(&w, seen);
}

TEST_F(dialog, pressing_elsewhere_and_releasing_over_the_button_fires_nothing) {
    // In turn: on the numeric box, outside the dialog, and on the label. Each leaves the focus
    // somewhere other than the button, so the release over the button must not run the handler.
    const SDL_Event presses[] = {press(250, 130), press(20, 20), press(150, 110)};
    for (const SDL_Event& p : presses) {
        w.dispatch_input(p);
        EXPECT_EQ(0, w.dispatch_input(release(150, 184)));
    }
    EXPECT_EQ(0, ok_calls);
    w.dispatch_input(press(20, 20)); // outside every widget
    EXPECT_EQ(nullptr, w.focus);
}

TEST_F(dialog, focus_goes_to_the_first_widget_in_list_order) {
    // The checkbox covers (100, 100) to (220, 140), so the point (150, 110) lies both in it and in
    // the label. The label was added first and wins, although the checkbox is the later one.
    w.add_checkbox(0, 0, 120, 40, "over", false); // overlaps label and box, added last
    w.focus_at(150, 110);
    EXPECT_EQ(named("New map"), w.focus);
    w.focus_at(5, 5);
    EXPECT_EQ(nullptr, w.focus);
}

TEST_F(dialog, keys_reach_a_text_box_only_once_it_is_focused) {
    widget* box = named("X dimension");
    // No widget has the focus, so the digit is lost and the text stays "80".
    w.dispatch_input(key('1', '1'));
    EXPECT_EQ("80", box->get_value());
    // The right button moves the focus just as the left one does.
    w.dispatch_input(mouse(SDL_MOUSEBUTTONDOWN, 220, 125, SDL_BUTTON_RIGHT));
    w.dispatch_input(key('1', '1'));
    // The 'x' reaches the box but is stopped by its digit filter, so only the '1' is added to
    // "80".
    w.dispatch_input(key('x', 'x'));
    EXPECT_EQ("801", box->get_value());
}

TEST_F(dialog, a_closing_key_handler_acts_before_the_focused_widget) {
    // Had the box seen this key as well, its text would have become "8". The non-zero answer of
    // the handler ends the handling before the focused widget gets its turn.
    w.add_key_handler(SDLK_BACKSPACE, close_dialog);
    w.focus_at(220, 125);
    EXPECT_EQ(1, w.handle_input(key(SDLK_BACKSPACE, 8)));
    EXPECT_EQ("80", named("X dimension")->get_value());

    int calls = 0;
    w.add_key_handler('5', boost::bind(count_call, &calls, 0, boost::placeholders::_1));
    EXPECT_EQ(0, w.handle_input(key('5', '5'))); // handler says carry on: the box types too
    EXPECT_EQ(1, calls);
    EXPECT_EQ("805", named("X dimension")->get_value());
}

TEST_F(dialog, binding_a_key_twice_keeps_the_first_handler) {
    int first = 0, second = 0;
    // The two handlers answer 1 and 2, so the result tells which of them ran as surely as the
    // counters do.
    w.add_key_handler(SDLK_y, boost::bind(count_call, &first, 1, boost::placeholders::_1));
    w.add_key_handler(SDLK_y, boost::bind(count_call, &second, 2, boost::placeholders::_1));
    EXPECT_EQ(1, w.handle_input(key(SDLK_y, 'y')));
    EXPECT_EQ(1, first);
    EXPECT_EQ(0, second);
}

TEST_F(dialog, a_closing_key_destroys_the_dialog_through_its_parent) {
    // A root that answers 5 to every event shows when an event reaches it, since events that go to
    // a subwindow come back as 0.
    struct root_window : window {
        root_window() : window(gui_test::screen()) {}
        int handle_input(const SDL_Event&) override { return 5; }
        int draw() override { return 0; }
    } root;
    auto* d = new widget_window(screen(), font(), rect(0, 0, 50, 50), color());
    d->add_key_handler(SDLK_ESCAPE, close_dialog);
    d->add_checkbox(0, 0, 16, 16, "c", true);
    // From here the root owns the dialog, which must therefore come from `new`. The pointer `d` is
    // no longer valid once the Escape key has closed it.
    root.add_subwindow(d);
    EXPECT_EQ(0, root.dispatch_input(key(SDLK_a)));
    EXPECT_EQ(1u, root.subwindow_count());
    // The handler answers 1, but the parent uses that answer to destroy the dialog and returns 0
    // itself.
    EXPECT_EQ(0, root.dispatch_input(key(SDLK_ESCAPE, 27)));
    EXPECT_EQ(0u, root.subwindow_count());
    // With the dialog gone the same key gets through to the root.
    EXPECT_EQ(5, root.dispatch_input(key(SDLK_a)));
}

TEST_F(dialog, two_quick_clicks_toggle_a_checkbox_twice_and_it_wears_the_focus_frame) {
    w.set_text_color(color(0, 0, 0)); // a black frame, so that the white focus frame shows
    w.add_checkbox(110, 56, 16, 16, "Wrap X", true);
    widget* c = w.widgets.back();
    // The box starts checked, so the first click gives "0" and the second "1". The clicks follow
    // each other with nothing between, so a toolkit that took the second for a double click and
    // dropped it would fail.
    for (const char* expected : {"0", "1"}) {
        EXPECT_EQ(0, w.dispatch_input(press(215, 160)));
        EXPECT_EQ(0, w.dispatch_input(release(215, 160)));
        EXPECT_EQ(expected, c->get_value());
    }
    const color white(255, 255, 255);
    clear_screen();
    EXPECT_EQ(0, w.draw_stack());
    // The checkbox lies at (210, 156) and is 16 pixels wide and high, so these two pixels are
    // opposite corners of its frame. It is white because the clicks left the focus there.
    EXPECT_EQ(white, sdl_get_pixel(screen(), 210, 156));
    EXPECT_EQ(white, sdl_get_pixel(screen(), 225, 171));
    EXPECT_EQ(color(0, 0, 0), sdl_get_pixel(screen(), 211, 157));   // the cross inside
    EXPECT_EQ(color(160, 0, 0), sdl_get_pixel(screen(), 299, 199)); // dialog background
    EXPECT_EQ(color(1, 2, 3), sdl_get_pixel(screen(), 300, 150));   // beyond the dialog

    // With the focus frame switched off the same corner takes the text colour, black, although the
    // checkbox still has the focus.
    w.set_show_focus(false);
    EXPECT_EQ(0, w.draw());
    EXPECT_EQ(color(0, 0, 0), sdl_get_pixel(screen(), 210, 156));
}

TEST_F(dialog, colours_are_copied_when_widgets_are_added) {
    // Only the box added after this line takes the new colour; the one from SetUp keeps its copy
    // of the old one.
    w.set_button_color(color(0, 0, 200));
    w.add_numeric_textbox(110, 38, "Y dimension", 60);
    EXPECT_EQ(color(80, 0, 0), dynamic_cast<textbox*>(named("X dimension"))->background_color);
    EXPECT_EQ(color(0, 0, 200), dynamic_cast<textbox*>(named("Y dimension"))->background_color);
}

TEST_F(dialog, a_combo_box_without_items_is_not_created) {
    // An empty list has nothing to select, so the call adds nothing and the three widgets from
    // SetUp remain.
    w.add_combo_box(0, 0, 100, 16, "none", {}, 5);
    EXPECT_EQ(3u, w.widgets.size());
    // The selected index 5 is past the end of two items, but that alone does not stop the box from
    // being created.
    w.add_combo_box(0, 40, 100, 16, "some", {"a", "b"}, 5);
    ASSERT_EQ(4u, w.widgets.size());
    auto* box = dynamic_cast<combo_box*>(w.widgets.back());
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(140, box->area.y);
    EXPECT_EQ(color(80, 0, 0), box->background_color);
}

namespace {

std::vector<radio_spec> three_specs() {
    return {{0, 0, 16, 16, "1x1"}, {20, 0, 16, 16, "3x3"}, {40, 0, 16, 16, "5x5"}};
}

// A selected button has its own name as its value and the others have an empty string, so the list
// shows at once which are set. `at` throws if the group does not exist.
std::vector<std::string> group_values(const widget_window& w, const std::string& group) {
    std::vector<std::string> values;
    for (radio_button* b : w.radio_groups.at(group))
        values.push_back(b->get_value());
    return values;
}

} // namespace

TEST(radio_group, starts_with_the_given_entry_or_the_first) {
    // The index counts from 0, so 1 selects "3x3". Both 3, just past the end, and 99 fall back to
    // the first entry.
    const struct {
        unsigned selected;
        std::vector<std::string> values;
    } cases[] = {
        {1, {"", "3x3", ""}}, {2, {"", "", "5x5"}}, {3, {"1x1", "", ""}}, {99, {"1x1", "", ""}}};
    for (const auto& c : cases) {
        // Each row needs a window of its own, because adding to a group that exists extends it.
        widget_window w(screen(), font(), rect(0, 0, 100, 50), color());
        w.add_radio_group("brush", three_specs(), c.selected);
        EXPECT_EQ(c.values, group_values(w, "brush")) << c.selected;
        EXPECT_EQ(3u, w.widgets.size());
    }
}

TEST(radio_group, clicking_a_member_clears_the_others) {
    widget_window w(screen(), font(), rect(100, 100, 100, 50), color());
    w.add_radio_group("brush", three_specs(), 0);
    // The selected index counts within the entries of this call, so "7x7" is set as well as "1x1"
    // until the next click.
    w.add_radio_group("brush", {{60, 0, 16, 16, "7x7"}}, 0); // extends the same group
    w.add_radio_group("other", {{0, 30, 16, 16, "x"}}, 0);
    w.add_radio_group("empty", {}, 0);
    // A group without entries is not even registered. The five widgets counted below are 3 + 1 +
    // 1.
    EXPECT_EQ(0u, w.radio_groups.count("empty"));
    ASSERT_EQ(5u, w.widgets.size());
    EXPECT_EQ((std::vector<std::string>{"1x1", "", "", "7x7"}), group_values(w, "brush"));

    // The third button covers (140, 100) to (156, 116), so this point is on "5x5". Its release
    // must clear both buttons set before and leave the group "other" alone.
    w.dispatch_input(press(145, 108));
    EXPECT_EQ(0, w.dispatch_input(release(145, 108)));
    EXPECT_EQ((std::vector<std::string>{"", "", "5x5", ""}), group_values(w, "brush"));
    EXPECT_EQ((std::vector<std::string>{"x"}), group_values(w, "other"));
    // An unknown group is answered with 0, as a click that does not close the dialog.
    EXPECT_EQ(0, w.radio_selected("missing", "5x5"));
}

TEST(widget_window, background_image_is_drawn_instead_of_the_colour) {
    SDL_Surface* image = SDL_CreateRGBSurface(0, 30, 30, 32, 0xFF, 0xFF00, 0xFF0000, 0);
    ASSERT_NE(nullptr, image);
    SDL_FillRect(image, nullptr, SDL_MapRGB(image->format, 9, 90, 200));
    {
        // The inner scope ends the window before the image is freed, because the window draws from
        // the caller's surface and does not own it.
        widget_window w(screen(), font(), rect(500, 500, 60, 60), image);
        EXPECT_EQ(color(0, 0, 0), w.background_color);
        EXPECT_EQ(color(255, 255, 255), w.button_color);
        EXPECT_TRUE(w.show_focus);
        clear_screen();
        EXPECT_EQ(0, w.draw());
        // The image is 30 by 30, so (529, 529) is its last pixel. At (540, 540), still within the
        // window, the screen shows through: the image is neither repeated nor is the rest filled.
        EXPECT_EQ(color(9, 90, 200), sdl_get_pixel(screen(), 529, 529));
        EXPECT_EQ(color(1, 2, 3), sdl_get_pixel(screen(), 540, 540));
    }
    SDL_FreeSurface(image); // borrowed, so still ours
}

// A widget and a dialog that count the living ones, so that a window or widget left
// behind fails the test itself (ASan's leak check covers the toolkit's own widgets).
int counted_alive = 0;
struct counted_widget : widget {
    counted_widget() : widget("counted", rect(0, 0, 1, 1)) { ++counted_alive; }
    ~counted_widget() override { --counted_alive; }
    int draw(SDL_Surface*) override { return 0; }
    int handle_input(const SDL_Event&) override { return 0; }
};
// Every such dialog adds two to the count, itself and the widget it puts into its own list, which
// the base class has to delete.
struct counted_dialog : widget_window {
    explicit counted_dialog(int side)
        : widget_window(gui_test::screen(), gui_test::font(), rect(0, 0, side, side), color()) {
        ++counted_alive;
        widgets.push_back(new counted_widget());
    }
    ~counted_dialog() override { --counted_alive; }
};

TEST(widget_window, destroying_a_dialog_with_open_subwindows_frees_everything) {
    auto* d = new counted_dialog(200);
    d->add_button(0, 0, 50, 16, "Go", close_dialog);
    d->add_combo_box(0, 20, 50, 16, "c", {"a"}, 3);
    auto* inner = new counted_dialog(50);
    inner->add_radio_group("g", three_specs(), 0);
    d->add_subwindow(inner);
    inner->add_subwindow(new counted_dialog(20)); // open on top of the inner one
    d->add_subwindow(new counted_dialog(30));     // waiting behind the inner one
    // Four dialogs, of sides 200, 50, 20 and 30, with one counted widget each: 4 x 2 = 8.
    EXPECT_EQ(counted_alive, 8);
    // One delete has to reach the front subwindow, the one open over it and the one waiting behind
    // it; any that is missed leaves the count above zero.
    delete d;
    EXPECT_EQ(counted_alive, 0);
}

TEST_F(dialog, tab_focus_moves_between_text_boxes_only) {
    // The list is now label, X box, OK, Y box. Stepping from X to Y skips the button, and the step
    // after Y wraps round to X.
    w.add_numeric_textbox(110, 40, "Y dimension", 60);
    w.focus_next_textbox();
    EXPECT_EQ(named("X dimension"), w.focus);
    w.focus_next_textbox();
    EXPECT_EQ(named("Y dimension"), w.focus);
    w.focus_next_textbox();
    EXPECT_EQ(named("X dimension"), w.focus);
    // From a widget that is not a text box the search starts at the top of the list: the result is
    // X, although Y is the next box after OK.
    w.focus = named("OK");
    w.focus_next_textbox();
    EXPECT_EQ(named("X dimension"), w.focus);

    widget_window bare(screen(), font(), rect(0, 0, 50, 50), color());
    bare.add_label(2, 2, 40, 16, "only");
    // With no text box to go to, the call must return and leave the focus empty instead of
    // searching on.
    bare.focus_next_textbox();
    EXPECT_EQ(nullptr, bare.focus);
}

TEST_F(dialog, nothing_is_drawn_outside_the_dialog) {
    // A label wider than the dialog and a box with a long text running past it.
    w.add_label(150, 40, 120, 16, "wider than the dialog");
    // This box starts at x = 250 and is 80 wide, so it runs to 330, past the dialog's right edge
    // at 300.
    w.add_numeric_textbox(150, 60, "long", 0);
    // The text is set directly, without typing forty keys. The cast holds because the widget just
    // added is last in the list.
    static_cast<textbox*>(w.widgets.back())->text = std::string(40, '9');
    // Focus makes the box draw its focus marks too, which must stay inside the dialog like the
    // text.
    w.focus = w.widgets.back();
    clear_screen();
    w.paint();
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (!(x >= 100 && x < 300 && y >= 100 && y < 200)) {
                ASSERT_EQ(color(1, 2, 3), sdl_get_pixel(screen(), x, y)) << x << ", " << y;
            }
    // This pixel lies in the last column of the dialog, beside the label. It proves that something
    // was painted, so the loop above did not pass on an empty screen.
    EXPECT_NE(color(1, 2, 3), sdl_get_pixel(screen(), 299, 145));
}
