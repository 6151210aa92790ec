// The load dialog's list over many files: it scrolls by wheel, keys, page
// buttons and scroll bar, tells how many files there are, jumps to a typed
// letter, cuts long names, and loads what is chosen from any part of it.
#include "editor/map_list_dialog.hpp"
#include "editor_fixture.hpp"
#include "persist/map_files.hpp"
#include "test_support.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace editor_test;

namespace {

// Fills a scratch directory with small saved maps, opens the load dialog with Ctrl+L and works it
// by wheel, keys, buttons and scroll bar. Two positions are followed separately: the selected
// file, and the first row in view, which scrolling can move without the selection. Files have to
// be saved before the dialog opens, since the tests read the count and the order from the open
// list. A load is confirmed by the dialog closing and by the editor's map name, in places also by
// a marker tile.
class load_list : public editor_fixture {
protected:
    tess_test::scratch_dir dir{true};

    // Maps m00 .. m(n-1), 40 x 40, tile (1, 1) hills in the odd ones.
    void save_numbered(int n) {
        map small(40, 40, terrain_table(), resource_table());
        for (int k = 0; k < n; ++k) {
            // The marker shows that the map's contents were loaded and not just its name: m31 has
            // hills, m44 has grass.
            small.set_terrain(1, 1, k % 2 ? hills : grass);
            char name[16];
            // Two digits keep the order by name the same as the order by number, up to m99.
            std::snprintf(name, sizeof name, "m%02d", k);
            ASSERT_TRUE(save_map(name, "test", small));
        }
    }
    // Null when the dialog in front is not the load list, or when there is none, so callers check
    // it before use.
    map_list_dialog* open_list() {
        key(SDLK_l, KMOD_LCTRL);
        return dynamic_cast<map_list_dialog*>(front_dialog());
    }
    // Rows scrolled out of view have no widget, so this tells what is in sight and not what the
    // directory holds.
    bool listed(const std::string& name) const {
        const std::vector<std::string> names = widget_names();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // SDL 1.2 reports a wheel step as a press and release of its own mouse button, so a list that
    // took any button for a click would load the row under the pointer.
    void turn_wheel(int x, int y, bool up) {
        const Uint8 b = up ? SDL_BUTTON_WHEELUP : SDL_BUTTON_WHEELDOWN;
        dispatch(mouse_event(SDL_MOUSEBUTTONDOWN, x, y, b));
        dispatch(mouse_event(SDL_MOUSEBUTTONUP, x, y, b));
    }
    // Whether any pixel of the screen rectangle is white (text).
    static bool text_in(int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (pixel(x, y) == color(255, 255, 255))
                    return true;
        return false;
    }
};

} // namespace

TEST_F(load_list, forty_five_maps_scroll_to_the_last_which_loads) {
    save_numbered(45);
    map_list_dialog* d = open_list();
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(45u, d->file_count());
    // With 45 files and 20 rows the last page starts at 45 - 20 = 25, the limit the checks below
    // rely on.
    EXPECT_EQ(20, d->rows()); // as many as ever fitted above Cancel
    EXPECT_TRUE(listed("m00"));
    EXPECT_TRUE(listed("m19"));
    EXPECT_FALSE(listed("m20"));
    // The count and the scroll bar are drawn under and beside the list.
    ed->draw_stack();
    const rect a = d->area;
    EXPECT_TRUE(text_in(a.x + 40, a.y + a.h - 52, 120, 16));
    const rect bar = d->scroll_track();
    EXPECT_EQ(color(255, 255, 255), pixel(bar.x + 2, bar.y + 2)) << "the thumb at the top";

    turn_wheel(a.x + 100, a.y + 40, false); // over the first row: scrolls, loads nothing
    // One wheel step moves three rows: m03 comes to the top and m02 leaves.
    EXPECT_EQ(map_list_dialog::wheel_rows, d->first_row());
    EXPECT_EQ(d, front_dialog());
    EXPECT_TRUE(listed("m03"));
    EXPECT_FALSE(listed("m02"));
    turn_wheel(a.x + 100, a.y + 40, true);
    EXPECT_EQ(0, d->first_row());

    // With nothing selected yet, Down picks the first file and does not skip to the second.
    key(SDLK_DOWN);
    EXPECT_EQ(0, d->selected_file());
    key(SDLK_PAGEDOWN);
    // A page is 20 files, so the selection goes from 0 to 20. The view moves just far enough to
    // show it, and rows 1 to 20 are in sight.
    EXPECT_EQ(20, d->selected_file());
    EXPECT_EQ(1, d->first_row());
    key(SDLK_END);
    EXPECT_EQ(44, d->selected_file());
    EXPECT_EQ(25, d->first_row());
    EXPECT_TRUE(listed("m44"));
    key(SDLK_UP);
    EXPECT_EQ(43, d->selected_file());
    key(SDLK_HOME);
    EXPECT_EQ(0, d->first_row());
    key(SDLK_END);
    key(SDLK_RETURN, KMOD_NONE, 13);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ("m44", ed->map_name);
    EXPECT_EQ(40, m().size_x());
    EXPECT_EQ(grass, m().get_terrain(1, 1));
}

TEST_F(load_list, page_buttons_and_the_scroll_bar_move_the_list_and_a_click_loads) {
    save_numbered(45);
    map_list_dialog* d = open_list();
    ASSERT_NE(nullptr, d);
    click_widget("\xE2\x96\xBC"); // the page down button
    EXPECT_EQ(20, d->first_row());
    // Another full page would start at 40, so the list stops at 25; a page back from there gives
    // 25 - 20 = 5.
    click_widget("\xE2\x96\xBC");
    EXPECT_EQ(25, d->first_row()) << "no further than the last page";
    click_widget("\xE2\x96\xB2");
    EXPECT_EQ(5, d->first_row());
    const rect bar = d->scroll_track();
    // A press on the bar away from the thumb jumps in proportion to its height: the last pixel
    // gives the last page, the top gives row 0, and the middle gives half of 25, rounded down to
    // 12.
    press(bar.x + 2, bar.y + bar.h - 1);
    release(bar.x + 2, bar.y + bar.h - 1);
    EXPECT_EQ(25, d->first_row());
    press(bar.x + 2, bar.y);
    EXPECT_EQ(0, d->first_row());
    press(bar.x + 2, bar.y + bar.h / 2);
    EXPECT_EQ(12, d->first_row());
    // Rows 12 to 31 are in view now, so m31 is the last one that can be clicked.
    click_widget("m31");
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ("m31", ed->map_name);
    EXPECT_EQ(hills, m().get_terrain(1, 1));
}

TEST_F(load_list, a_letter_jumps_to_the_first_name_long_names_end_in_an_ellipsis) {
    save_numbered(30);
    map small(40, 40, terrain_table(), resource_table());
    const std::string long_name = "a_rather_long_map_name_that_goes_on_past_the_dialog";
    for (const std::string& name : {std::string("zeta"), std::string("Yak"), long_name})
        ASSERT_TRUE(save_map(name.c_str(), "test", small));
    map_list_dialog* d = open_list();
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(33u, d->file_count());
    key(SDLK_z, KMOD_NONE, 'z');
    EXPECT_EQ(32, d->selected_file()) << "after a_rather..., m00 .. m29 and Yak";
    EXPECT_TRUE(listed("zeta"));
    key(SDLK_y, KMOD_LSHIFT, 'Y');
    // A capital typed with Shift finds Yak at 31. It cannot come to the top, because the last page
    // of 33 files starts at 33 - 20 = 13.
    EXPECT_EQ(31, d->selected_file());
    EXPECT_EQ(13, d->first_row()) << "as near the top as the last page allows";
    key(SDLK_q, KMOD_NONE, 'q'); // no name starts with it: nothing moves, nothing closes
    EXPECT_EQ(31, d->selected_file());
    EXPECT_EQ(d, front_dialog());

    d->scroll_to(0);
    const widget* cut = nullptr;
    // Compares the first nine characters, because the widget carries the shortened name and not
    // the full one.
    for (const widget* wd : d->widgets)
        if (wd->get_name().compare(0, 9, "a_rather_") == 0)
            cut = wd;
    ASSERT_NE(nullptr, cut);
    const std::string label = cut->get_name();
    // The ellipsis is one character but three bytes in UTF-8, hence the last three bytes of the
    // label.
    EXPECT_EQ("\xE2\x80\xA6", label.substr(label.size() - 3));
    int w = 0, h = 0;
    TTF_SizeUTF8(font(), label.c_str(), &w, &h);
    // Measured in the font itself, so the shortened name has to fit the row with 12 pixels to
    // spare.
    EXPECT_LE(w, cut->area.w - 12);
    click_widget(label);
    // The cut is for show: the click loads the file under its full name.
    EXPECT_EQ(long_name, ed->map_name);
}

TEST_F(load_list, names_in_order_without_regard_to_case_or_accents_and_letters_cycle) {
    map small(40, 40, terrain_table(), resource_table());
    // Saved out of order, so the list has to do the sorting. The literal for École is split
    // because the c after \x89 would otherwise be read as part of the hex escape.
    const std::vector<std::string> saved = {"zz",
                                            "Zebra",
                                            "\xC3\x84pfel" /* Äpfel */,
                                            "apple",
                                            "Banana",
                                            "\xC3\xA9t\xC3\xA9" /* été */,
                                            "Eagle",
                                            "echo",
                                            "\xC3\x89"
                                            "cole" /* École */};
    for (const std::string& name : saved)
        ASSERT_TRUE(save_map(name.c_str(), "test", small));
    map_list_dialog* d = open_list();
    ASSERT_NE(nullptr, d);
    std::vector<std::string> order;
    for (std::size_t i = 0; i < d->file_count(); ++i) {
        const std::string& p = d->path_at(int(i));
        // Takes off the directory and the extension; the 5 is the slash and the four characters of
        // ".map". For "./saves/zz.map" the slash is at 7 and the size is 14, which leaves 14 - 7 -
        // 5 = 2 characters.
        order.push_back(p.substr(p.rfind('/') + 1, p.size() - p.rfind('/') - 5));
    }
    // Compared without accents and case, Äpfel comes before apple as f comes before p, and echo
    // before École as h comes before o.
    EXPECT_EQ((std::vector<std::string>{"\xC3\x84pfel", "apple", "Banana", "Eagle", "echo",
                                        "\xC3\x89"
                                        "cole",
                                        "\xC3\xA9t\xC3\xA9", "Zebra", "zz"}),
              order);
    // e, again and again: each name starting with e, E, é or É in turn, then
    // the first again; an accented letter finds the same names.
    const int expected[] = {3, 4, 5, 6, 3};
    for (int want : expected) {
        key(SDLK_e, KMOD_NONE, 'e');
        EXPECT_EQ(want, d->selected_file());
    }
    // The search goes on from the selection at 3, so the accented key moves to 4 as a plain e
    // would.
    key(SDLK_WORLD_73, KMOD_NONE, 0xE9); // é
    EXPECT_EQ(4, d->selected_file());
    key(SDLK_a, KMOD_LSHIFT, 'A');
    EXPECT_EQ(0, d->selected_file());
    key(SDLK_a, KMOD_NONE, 'a');
    EXPECT_EQ(1, d->selected_file());
}

TEST_F(load_list, return_loads_only_a_selection_in_sight_and_the_thumb_drags) {
    save_numbered(45);
    map_list_dialog* d = open_list();
    ASSERT_NE(nullptr, d);
    key(SDLK_DOWN);
    key(SDLK_DOWN); // m01
    const rect a = d->area;
    // Five steps of three rows bring the view to row 15, while the selection stays on m01, now out
    // of sight.
    for (int i = 0; i < 5; ++i)
        turn_wheel(a.x + 100, a.y + 40, false);
    ASSERT_EQ(15, d->first_row());
    key(SDLK_RETURN, KMOD_NONE, 13); // out of sight: brought back into view, not loaded
    EXPECT_EQ(d, front_dialog());
    EXPECT_EQ(1, d->selected_file());
    EXPECT_EQ(1, d->first_row());
    EXPECT_TRUE(listed("m01"));

    // The thumb held at its middle follows the pointer; the track's end is
    // the last page, its top the first; the release ends the drag.
    d->scroll_to(0);
    // Copies taken with the list at its top. The thumb moves during the drag, so its later
    // position is asked from the dialog again.
    const rect track = d->scroll_track(), thumb = d->scroll_thumb();
    // With no room for the thumb to travel, the moves below would test nothing.
    ASSERT_GT(track.h - thumb.h, 0);
    const int grip = thumb.y + thumb.h / 2;
    press(thumb.x + 2, grip);
    EXPECT_EQ(0, d->first_row()) << "a press on the thumb does not jump";
    move_to(thumb.x + 2, grip + (track.h - thumb.h) / 2);
    // Half of the thumb's travel is half of the 25 possible steps, 12.5, so either neighbouring
    // row is accepted.
    EXPECT_NEAR(12, d->first_row(), 1);
    move_to(thumb.x + 40, grip + track.h); // beyond the end, and off the bar
    EXPECT_EQ(25, d->first_row());
    EXPECT_EQ(d->scroll_thumb().y + d->scroll_thumb().h, track.y + track.h);
    move_to(thumb.x + 2, track.y - 50);
    EXPECT_EQ(0, d->first_row());
    release(thumb.x + 2, track.y - 50);
    // The same move as the one that reached the last page; the list would jump to 25 if the drag
    // were still on.
    move_to(thumb.x + 2, grip + track.h);
    EXPECT_EQ(0, d->first_row()) << "no drag after the release";
    EXPECT_EQ(d, front_dialog());
    EXPECT_EQ("", ed->map_name);
}

TEST_F(load_list, a_short_list_has_no_page_buttons_and_counts_its_files) {
    save_numbered(3);
    map_list_dialog* d = open_list();
    ASSERT_NE(nullptr, d);
    // The full set of names, so a page button on a list that fits would show up as an extra entry.
    EXPECT_EQ((std::vector<std::string>{"Cancel", "Load map", "m00", "m01", "m02"}),
              widget_names());
    ed->draw_stack();
    EXPECT_TRUE(text_in(d->area.x + 40, d->area.y + d->area.h - 52, 120, 16));
    // Where the thumb of a long list is white at the top, nothing white is drawn for a list that
    // fits.
    EXPECT_NE(color(255, 255, 255), pixel(d->scroll_track().x + 2, d->scroll_track().y + 2));
    key(SDLK_PAGEDOWN);
    // Fewer files than a page: the selection stops at the last one, 2, and the view has nowhere to
    // scroll.
    EXPECT_EQ(2, d->selected_file());
    EXPECT_EQ(0, d->first_row());
}
