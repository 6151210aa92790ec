// The editor's dialogs through the window stack: their keys and buttons, the
// new-map size checks, and saving and loading in a scratch working directory.
#include "editor/dialogs.hpp"
#include "editor/new_map_dialog.hpp"
#include "editor/save_prompt.hpp"
#include "editor_fixture.hpp"
#include "graphics/draw.hpp"
#include "gui/textbox.hpp"
#include "gui/widget_window.hpp"
#include "persist/map_files.hpp"
#include "test_support.hpp"

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

using namespace editor_test;

namespace {

// Sends key and mouse events through the fixture's editor window, then checks which dialog is in
// front and what became of the map, the view and the map name. The saving tests add a scratch
// directory, because they write and read files below saves/ by relative path. Tests that look at
// the screen fill it with the marker colour, call draw_stack, and read pixels back: whatever is
// still marker was not drawn. An open dialog belongs to the window stack, so a test fetches it
// again after input that may have closed it.
class dialogs : public editor_fixture {};

// Puts text that was wrapped for display back on one line, with a single space where each line
// break was, so that a test can compare a whole message without knowing where it wraps.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += (all.empty() ? "" : " ") + line;
    return all;
}

} // namespace

// The rows below the prompt's rectangle that its strip covers: they start
// with the dialog's background colour in the strip's left margin.
int strip_rows(const rect& a) {
    // Counts downwards from the first row under the rectangle and stops at the first other colour,
    // so no strip gives 0. What lies below the strip must not have the dialog's background colour,
    // which is why the callers fill the screen with marker before drawing.
    int rows = 0;
    while (pixel(a.x + 1, a.y + a.h + rows) == dialog_background)
        ++rows;
    return rows;
}

// The pixels come row by row from the top. Two blocks of the same width can therefore be compared
// from the start even if one has fewer rows: the shorter is then the beginning of the longer.
std::vector<color> pixels_of(int x0, int y0, int w, int h) {
    std::vector<color> out;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            out.push_back(pixel(x, y));
    return out;
}

// A colour that the dialogs must not use themselves, or a drawn pixel would pass for an untouched
// one.
const color marker(0, 255, 0);

int text_width(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w;
}

TEST_F(dialogs, quit_dialog_confirms_with_yes_or_y_and_cancels_with_no_n_or_escape) {
    const int cancel_keys[] = {SDLK_n, SDLK_ESCAPE};
    for (int k : cancel_keys) {
        key(SDLK_q);
        ASSERT_NE(nullptr, dialog());
        key(k);
        EXPECT_EQ(nullptr, front_dialog());
        EXPECT_FALSE(ed->quit_requested);
    }
    key(SDLK_q);
    EXPECT_EQ(200, dialog()->area.w);
    // Centred on the 1024 pixel wide screen: (1024 - 200) / 2 = 412.
    EXPECT_EQ(412, dialog()->area.x);
    click_widget("No");
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_FALSE(ed->quit_requested);

    // With no dialog up, Escape asks the quit question just as Q does.
    key(SDLK_ESCAPE);
    click_widget("Yes");
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_TRUE(ed->quit_requested);

    // A second editor, because the fixture's own already has quit_requested set. Calling
    // dispatch_input directly shows its return value, which the key helper does not pass on here.
    editor_window other(screen(), &w.data, &w.resources, "test");
    other.dispatch_input(key_event(SDLK_q));
    EXPECT_EQ(0, other.dispatch_input(key_event(SDLK_y))); // the dialog's result stays inside
    EXPECT_TRUE(other.quit_requested);
    EXPECT_EQ(1, other.dispatch_input(key_event(SDLK_LEFT))); // the editor window reports it
}

TEST_F(dialogs, start_positions_dialog_lists_civilizations_and_selects_one) {
    ed->open_start_positions();
    ASSERT_NE(nullptr, dialog());
    EXPECT_EQ(768 - 200, dialog()->area.h);
    EXPECT_EQ((std::vector<std::string>{"Starting position", "Cancel", "Redland", "Blueland"}),
              widget_names());
    key(SDLK_LEFT); // the map does not scroll under a dialog
    EXPECT_EQ(0, ed->view_x);
    click_widget("Blueland");
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(tool_start_position, ed->tool);
    EXPECT_EQ(1, ed->tool_value);

    ed->open_start_positions();
    click_widget("Cancel");
    EXPECT_EQ(nullptr, front_dialog());
    ed->open_start_positions();
    key(SDLK_ESCAPE);
    EXPECT_EQ(nullptr, front_dialog());
    // Neither Cancel nor Escape touches the tool: the value is still the 1 that choosing Blueland
    // set.
    EXPECT_EQ(1, ed->tool_value);
}

TEST_F(dialogs, start_positions_dialog_stops_listing_where_the_space_ends) {
    std::vector<std::unique_ptr<civilization>> many;
    const std::vector<std::string> names = {"x"};
    // 28 more civilizations join the fixture's two, 30 in all, which is more than the dialog has
    // room for.
    for (int i = 2; i < 30; ++i) {
        many.emplace_back(new civilization("Civ" + std::to_string(i), unsigned(i), color(), &m(),
                                           names.begin(), names.end(), nullptr, nullptr, false));
        w.game.civs.push_back(many.back().get());
    }
    ed->open_start_positions();
    // The title and Cancel, then 20 of the 30 civilizations; the last ten get no button.
    EXPECT_EQ(2u + 20u, dialog()->widgets.size());
    // The added civilizations belong to many, which is destroyed when the test ends. The game's
    // list holds plain pointers to them and must be cut back to its first two before that.
    w.game.civs.resize(2);
}

TEST_F(dialogs, new_map_with_the_defaults_makes_an_empty_wrapping_80_by_60_map) {
    // Everything that a new map should reset is first given another value: the wrapping, a tile, a
    // start position, the view and the name. Otherwise the checks below could pass with nothing
    // reset.
    m().set_x_wrap(false);
    m().set_terrain(3, 3, grass);
    m().set_civ_start_position(coord(3, 3), 0);
    ed->view_x = 7;
    ed->view_y = 5;
    ed->document.rename("old");
    key(SDLK_n, KMOD_LCTRL);
    ASSERT_NE(nullptr, dialog());
    EXPECT_EQ(412, dialog()->area.x);
    EXPECT_EQ(334, dialog()->area.y);
    click_widget("OK");
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(80, m().size_x());
    EXPECT_EQ(60, m().size_y());
    EXPECT_TRUE(m().x_wrapping());
    EXPECT_EQ(ocean, m().get_terrain(3, 3));
    EXPECT_EQ(-1, m().start_position_owner(3, 3));
    EXPECT_EQ(0, ed->view_x);
    EXPECT_EQ(0, ed->view_y);
    EXPECT_EQ("", ed->map_name);
}

TEST_F(dialogs, new_map_turns_away_sizes_outside_the_limits_and_keeps_the_dialog) {
    key(SDLK_n, KMOD_RCTRL);
    // The first box named "X dimension" is the label; the box comes after it.
    widget* box = nullptr;
    // There is no break on purpose: label and box share the name, and the later match has to
    // replace the earlier one.
    for (widget* wd : dialog()->widgets)
        if (wd->get_name() == "X dimension")
            box = wd;
    ASSERT_NE(nullptr, box);
    // 39 and 1025 lie just outside the limits of 40 and 1024, and the twenty digits are too large
    // even for a 64-bit integer. The accepted size must stay last, since it closes the dialog that
    // box points into.
    struct case_ {
        const char* typed;
        bool accepted;
    } cases[] = {
        {"", false}, {"39", false}, {"1025", false}, {"99999999999999999999", false}, {"40", true}};
    for (const case_& c : cases) {
        ASSERT_NE(nullptr, dialog()) << c.typed;
        // Keys reach the box once it is clicked (OK took the focus).
        press(box->area.x + 4, box->area.y + 4);
        release(box->area.x + 4, box->area.y + 4);
        // More backspaces than the longest entry has characters, 20; the surplus ones do nothing
        // in an empty box.
        backspace(30);
        EXPECT_EQ("", box->get_value());
        type_text(c.typed);
        EXPECT_EQ(c.typed, box->get_value());
        click_widget("OK");
        EXPECT_EQ(c.accepted, front_dialog() == nullptr) << c.typed;
        EXPECT_EQ(c.accepted ? 40 : 80, m().size_x()) << c.typed;
    }
    EXPECT_EQ(60, m().size_y());
}

TEST_F(dialogs, new_map_reads_the_wrap_checkbox_and_escape_cancels) {
    key(SDLK_n, KMOD_LCTRL);
    // A starting value that is not null; the loop then replaces it with the last widget named
    // "Wrap X".
    widget* check = dialog()->widgets.back();
    for (widget* wd : dialog()->widgets)
        if (wd->get_name() == "Wrap X")
            check = wd;
    press(check->area.x + 4, check->area.y + 4);
    release(check->area.x + 4, check->area.y + 4);
    // Read before OK, while the dialog still exists. The box starts out ticked, so one click turns
    // wrapping off.
    EXPECT_EQ(false, read_new_map_dialog(*dialog()).wrap);
    click_widget("OK");
    EXPECT_FALSE(m().x_wrapping());

    // One grass tile tells the old map from a new one, which would have ocean there.
    m().set_terrain(1, 1, grass);
    key(SDLK_n, KMOD_LCTRL);
    key(SDLK_ESCAPE);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(grass, m().get_terrain(1, 1));
    key(SDLK_n, KMOD_LCTRL);
    click_widget("Cancel");
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(grass, m().get_terrain(1, 1));
}

TEST_F(dialogs, new_map_types_into_the_x_box_at_once_tab_moves_and_return_acts_as_ok) {
    key(SDLK_n, KMOD_LCTRL);
    ASSERT_NE(nullptr, dialog());
    // The label has the same name as the box, so the name alone would not prove that the focus is
    // on something that takes text.
    ASSERT_NE(nullptr, dynamic_cast<textbox*>(dialog()->focus));
    EXPECT_EQ("X dimension", dialog()->focus->get_name());
    // Removes the two digits of the default 80; the 60 in the Y box goes the same way further
    // down.
    backspace(2);
    type_text("50");
    key(SDLK_TAB, KMOD_NONE, 9);
    EXPECT_EQ("60", dialog()->focus->get_value());
    backspace(2);
    type_text("45");
    key(SDLK_TAB, KMOD_NONE, 9);
    EXPECT_EQ("50", dialog()->focus->get_value()); // back to the X box
    key(SDLK_RETURN, KMOD_NONE, 13);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(50, m().size_x());
    EXPECT_EQ(45, m().size_y());

    key(SDLK_n, KMOD_LCTRL);
    key(SDLK_KP_ENTER);
    EXPECT_EQ(nullptr, front_dialog());
    // The dialog offers 80 by 60 again, not the 50 by 45 of the map being replaced.
    EXPECT_EQ(80, m().size_x());
}

TEST_F(dialogs, refused_new_map_sizes_show_the_limits_below_the_dialog) {
    key(SDLK_n, KMOD_LCTRL);
    new_map_window* d = dynamic_cast<new_map_window*>(dialog());
    ASSERT_NE(nullptr, d);
    const rect a = d->area;
    draw_rect(screen(), 0, 0, 1024, 768, marker);
    ed->draw_stack();
    EXPECT_EQ(marker, pixel(a.x + 1, a.y + a.h + 2)); // no strip while nothing was refused

    struct case_ {
        const char* x;
        const char* y;
        const char* message;
    } cases[] = {
        {"39", "60", "X dimension must be from 40 to 1024 tiles."},
        {"80", "", "Y dimension must be from 40 to 1024 tiles."},
        {"2000", "1", "X and Y dimensions must be from 40 to 1024 tiles."},
    };
    for (const case_& c : cases) {
        // The previous round ended in the Y box. Without a focus the next text box is the first
        // one, so each round starts by typing X.
        d->focus = nullptr;
        d->focus_next_textbox();
        backspace(10);
        type_text(c.x);
        key(SDLK_TAB, KMOD_NONE, 9);
        backspace(10);
        type_text(c.y);
        key(SDLK_RETURN, KMOD_NONE, 13);
        // Stops the test if the dialog has closed, because d is used again below and in the next
        // round.
        ASSERT_EQ(d, dialog()) << c.message;
        EXPECT_EQ(c.message, d->message.text());
        ed->draw_stack();
        bool text_below = false;
        for (int x = a.x; x < a.x + a.w; ++x)
            for (int y = a.y + a.h; y < a.y + a.h + 16; ++y)
                text_below = text_below || pixel(x, y) == dialog_text;
        EXPECT_TRUE(text_below) << c.message;
    }
    EXPECT_EQ(80, m().size_x());
    click_widget("Cancel");
    EXPECT_EQ(nullptr, front_dialog());
}

// Both limits are themselves allowed, and one bad side is enough for a refusal: 1025 by 40 fails
// although 40 is fine.
TEST(new_map_limits, both_sides_between_the_minimum_and_the_maximum) {
    EXPECT_FALSE(acceptable_map_size(39, 60));
    EXPECT_FALSE(acceptable_map_size(80, 39));
    EXPECT_TRUE(acceptable_map_size(40, 40));
    EXPECT_TRUE(acceptable_map_size(1024, 1024));
    EXPECT_FALSE(acceptable_map_size(1025, 40));
    EXPECT_FALSE(acceptable_map_size(40, 1025));
}

// Googletest makes a new fixture object for each test, so each gets its own scratch directory and
// no test finds the maps another one saved.
class saving : public dialogs {
protected:
    tess_test::scratch_dir dir{true};

    // A directory where the map file of that name should go, which a save
    // cannot replace; it holds a file that must survive.
    void block_the_name(const std::string& name) {
        // Fails if saves is already there, so call this once in a test and before anything is
        // saved. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(0, mkdir("saves", 0755));
        ASSERT_EQ(0, mkdir(("saves/" + name + ".map").c_str(), 0755));
        dir.write("saves/" + name + ".map/keep.txt", "keep");
    }
    // Return with the console captured: a failing save prints its message.
    void quiet_return() {
        tess_test::captured_stream err;
        key(SDLK_RETURN, KMOD_NONE, 13);
        err.release();
    }
};

TEST_F(saving, return_saves_under_the_typed_name_and_the_next_prompt_offers_it) {
    m().set_terrain(4, 4, grass);
    key(SDLK_s, KMOD_LCTRL);
    ASSERT_NE(nullptr, prompt());
    EXPECT_EQ("", prompt()->entry.text);
    EXPECT_EQ("Please enter file name:", prompt()->prompt);
    type_text("island");
    key(SDLK_RETURN, KMOD_NONE, 13);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_TRUE(tess_test::file_exists("saves/island.map"));
    EXPECT_EQ("island", ed->map_name);

    map loaded;
    ASSERT_TRUE(load_map("saves/island.map", loaded));
    EXPECT_EQ(grass, loaded.get_terrain(4, 4));

    // A change on another tile before saving under the same name: finding hills in the file
    // afterwards proves that the second save replaced the first.
    m().set_terrain(5, 5, hills);
    key(SDLK_s, KMOD_RCTRL);
    EXPECT_EQ("island", prompt()->entry.text);
    key(SDLK_KP_ENTER);
    EXPECT_EQ(nullptr, front_dialog());
    ASSERT_TRUE(load_map("saves/island.map", loaded));
    EXPECT_EQ(hills, loaded.get_terrain(5, 5));
}

TEST_F(saving, empty_and_escaping_names_keep_the_prompt_open_and_cancel_saves_nothing) {
    ed->document.rename("ab");
    key(SDLK_s, KMOD_LCTRL);
    backspace(2);
    key(SDLK_RETURN, KMOD_NONE, 13);
    ASSERT_NE(nullptr, prompt());
    const char* bad[] = {"../outside", "a/b", "..", "."};
    for (const char* name : bad) {
        backspace(20);
        type_text(name);
        key(SDLK_RETURN, KMOD_NONE, 13);
        EXPECT_NE(nullptr, prompt()) << name;
    }
    // Put together as a path, "saves/" + "../outside" + ".map" would be outside.map next to the
    // saves directory.
    EXPECT_FALSE(tess_test::file_exists("outside.map"));
    EXPECT_FALSE(tess_test::file_exists("saves/a"));
    // The prompt says why the last name was refused.
    EXPECT_EQ(map_name_refusal("."), prompt()->error());
    EXPECT_EQ("Could not save the map: \".\" names a folder, not a file",
              joined(prompt()->error_lines()));
    key(SDLK_ESCAPE);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ("ab", ed->map_name);

    key(SDLK_s, KMOD_LCTRL);
    const save_prompt_window* p = prompt();
    const button* cancel = p->buttons.back();
    press(cancel->area.x + 3, cancel->area.y + 3); // reacts on the press
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_FALSE(tess_test::file_exists("saves/ab.map"));
}

TEST_F(saving, a_failed_save_stays_open_shows_why_and_leaves_the_old_file) {
    block_the_name("stuck");
    m().set_terrain(2, 2, grass);
    key(SDLK_s, KMOD_LCTRL);
    type_text("stuck");
    quiet_return();
    ASSERT_NE(nullptr, prompt());
    EXPECT_FALSE(prompt()->error().empty());
    // The map takes on a typed name after a successful save, not when the name is entered.
    EXPECT_EQ("", ed->map_name);
    EXPECT_EQ("keep", tess_test::read_file("saves/stuck.map/keep.txt"));
    EXPECT_EQ(grass, m().get_terrain(2, 2));
    // The reason is on screen, below the prompt.
    ASSERT_FALSE(prompt()->error_lines().empty());
    EXPECT_EQ(0u, prompt()->error_lines()[0].find("Could not save the map:"));
    ed->draw_stack();
    const rect a = prompt()->area;
    bool text_below = false;
    for (int x = a.x; x < a.x + a.w && !text_below; ++x)
        for (int y = a.y + a.h + 2; y < a.y + a.h + 18; ++y)
            if (pixel(x, y) == color(255, 255, 255))
                text_below = true;
    EXPECT_TRUE(text_below);
    // Another name works and closes the prompt.
    backspace(5);
    type_text("free");
    key(SDLK_RETURN, KMOD_NONE, 13);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ("free", ed->map_name);
}

TEST_F(saving, after_a_failed_save_a_refused_name_shows_its_own_reason_only) {
    block_the_name("stuck");
    key(SDLK_s, KMOD_LCTRL);
    type_text("stuck");
    quiet_return();
    ASSERT_NE(nullptr, prompt());
    const std::string failure = prompt()->error();
    ASSERT_FALSE(failure.empty());
    draw_rect(screen(), 0, 0, 1024, 768, marker);
    ed->draw_stack();
    const rect a = prompt()->area;
    // The height of the strip with the failure's reason, kept to tell later how far down the
    // prompt has to be repainted.
    const int failed_rows = strip_rows(a);
    EXPECT_GT(failed_rows, 0);

    // A refused name replaces the reason, and the prompt with everything its
    // strip ever covered is painted anew.
    draw_rect(screen(), 0, 0, 1024, 768, marker);
    backspace(5);
    type_text("a/b");
    key(SDLK_RETURN, KMOD_NONE, 13);
    ASSERT_NE(nullptr, prompt());
    EXPECT_EQ(map_name_refusal("a/b"), prompt()->error());
    EXPECT_EQ(std::string::npos, joined(prompt()->error_lines()).find(failure));
    ed->draw_stack();
    // Marker left anywhere in here would mean that rows of the taller, earlier strip were not
    // painted again for the new reason.
    for (const color& c : pixels_of(a.x, a.y, a.w, a.h + failed_rows))
        ASSERT_NE(marker, c);
    const std::vector<color> after_failure = pixels_of(a.x, a.y + a.h, a.w, failed_rows);

    // The same strip as in a prompt that never saw the failure.
    key(SDLK_ESCAPE);
    draw_rect(screen(), 0, 0, 1024, 768, marker);
    key(SDLK_s, KMOD_LCTRL);
    type_text("a/b");
    key(SDLK_RETURN, KMOD_NONE, 13);
    ed->draw_stack();
    // Measured against the first prompt's rectangle, which works because the prompt opens in the
    // same place again.
    const int refused_rows = strip_rows(a);
    EXPECT_GT(refused_rows, 0);
    EXPECT_LE(refused_rows, failed_rows);
    const std::vector<color> fresh = pixels_of(a.x, a.y + a.h, a.w, refused_rows);
    // The number of pixels in the refusal's own strip. If the failure took 34 rows and the refusal
    // 18, the first 18 rows must match the fresh prompt exactly and the other 16 must be plain
    // background, with nothing left of the old text.
    const std::size_t n = std::size_t(a.w) * std::size_t(refused_rows);
    EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), after_failure.begin()));
    for (std::size_t k = n; k < after_failure.size(); ++k)
        ASSERT_EQ(dialog_background, after_failure[k]) << k;
}

TEST_F(saving, a_long_name_stays_inside_the_prompt_and_shows_its_end) {
    draw_rect(screen(), 0, 0, 1024, 768, marker);
    key(SDLK_s, KMOD_LCTRL);
    const std::string name(300, 'w');
    type_text(name);
    EXPECT_EQ(name, prompt()->entry.text);
    for (int frame = 0; frame < 3; ++frame)
        ed->draw_stack();
    const rect a = prompt()->area;
    // The extra conditions on x and y add the column and the row just past the prompt to the
    // checked pixels, even where contains counts them as inside. Marker survives out there because
    // drawing the stack again does not repaint the map around an open prompt.
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if (!a.contains(x, y) || x == a.x + a.w || y == a.y + a.h) {
                ASSERT_EQ(marker, pixel(x, y)) << x << ", " << y;
            }
    // The end of the text is what shows, up to 2 pixels from the box's right.
    const rect e = prompt()->entry.area;
    // Looks for a pixel that differs from the box's fill in the columns from x0 up to but not
    // including x1.
    auto text_in_columns = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = e.y; y < e.y + e.h; ++y)
                if (pixel(x, y) != dialog_button)
                    return true;
        return false;
    };
    EXPECT_TRUE(text_in_columns(e.x + e.w - 12, e.x + e.w - 2));
    EXPECT_FALSE(text_in_columns(e.x + e.w - 1, e.x + e.w));
    // The text is placed from its right end, so a long one starts far left of the box. With the
    // box ending at 600 and a text 3000 pixels wide it starts at 600 - 2 - 3000 = -2402.
    EXPECT_EQ(e.x + e.w - 2 - text_width(font(), name), prompt()->entry.text_x());
}

TEST_F(saving, load_dialog_lists_maps_by_name_and_loads_the_chosen_one) {
    key(SDLK_l, KMOD_LCTRL);
    // Without saved maps the list still opens, with just its button and title.
    EXPECT_EQ((std::vector<std::string>{"Cancel", "Load map"}), widget_names());
    key(SDLK_ESCAPE);

    m().set_terrain(1, 1, hills);
    // Saved as b before a, so that the list below shows sorting by name and not by age. Hills in
    // b, desert in a and grass in the open map tell which of the three is there after loading.
    ASSERT_TRUE(save_map("b", "test", m()));
    m().set_terrain(1, 1, desert);
    ASSERT_TRUE(save_map("a", "test", m()));
    dir.write("saves/notes.txt", "not a map");
    m().set_terrain(1, 1, grass);

    key(SDLK_l, KMOD_LCTRL);
    EXPECT_EQ((std::vector<std::string>{"Cancel", "Load map", "a", "b"}), widget_names());
    click_widget("b");
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(hills, m().get_terrain(1, 1));
    EXPECT_EQ("b", ed->map_name);
    key(SDLK_s, KMOD_LCTRL);
    EXPECT_EQ("b", prompt()->entry.text);
    key(SDLK_ESCAPE);

    key(SDLK_l, KMOD_LCTRL);
    click_widget("Cancel");
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ("b", ed->map_name);
}

TEST_F(saving, a_map_that_does_not_load_leaves_the_map_and_its_name) {
    // A name and a tile that a load would replace; both must outlast the failed one, although the
    // list closes as after a good load.
    ed->document.rename("mine");
    m().set_terrain(6, 6, hills);
    dir.write("saves/broken.map", "this is not a bzip2 archive");
    key(SDLK_l, KMOD_LCTRL);
    tess_test::captured_stream err;
    click_widget("broken");
    const std::string message = err.release();
    EXPECT_NE(std::string::npos, message.find("Could not load map")) << message;
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ("mine", ed->map_name);
    EXPECT_EQ(hills, m().get_terrain(6, 6));
}

TEST_F(saving, a_loaded_smaller_map_brings_the_view_back_inside) {
    map small(40, 40, terrain_table(), resource_table());
    small.set_x_wrap(false);
    small.set_terrain(39, 39, grass);
    ASSERT_TRUE(save_map("small", "test", small));
    m().set_x_wrap(false);
    // The far corner of the 80 by 60 map: the view is 28 columns by 24 rows, so 80 - 28 = 52 and
    // 60 - 24 = 36. On the 40 by 40 map that lies outside, and the view must come back to 12 and
    // 16. Wrapping is off in both maps because columns that wrap have no edge to stop at.
    ed->view_x = 52;
    ed->view_y = 36;
    key(SDLK_l, KMOD_LCTRL);
    click_widget("small");
    EXPECT_EQ(40 - 28, ed->view_x);
    EXPECT_EQ(40 - 24, ed->view_y);
}
