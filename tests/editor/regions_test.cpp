// Selections, the clipboard, mirrored painting and the transform dialog driven by injected
// events: R and a drag (across the seam too), Ctrl+A, Escape; copy, cut, Delete, a floating
// paste flipped and turned and placed; M through every mode with the brush and starts; the
// dialog's buttons; each change one step that undoes and redoes exactly, refusals that say
// why and change nothing.
#include "editor/new_map_dialog.hpp"
#include "editor_fixture.hpp"
#include "gui/textbox.hpp"
#include "layered_map.hpp"
#include "world/map_transform.hpp"

#include <functional>

using namespace editor_test;
using tess_test::map_difference;

namespace {

// Compared with pixels read back after a draw, so both must match the editor's drawing colours
// exactly.
const color selection_color(255, 230, 0);
const color axis_color(0, 230, 255);
const int left = 128; // the map area's left edge

class regions_test : public editor_fixture {
protected:
    regions_test() {
        // The size is built into the expectations below: columns wrap at 80, and a left-right
        // mirror sends column x to 79 - x, a top-bottom one row y to 59 - y.
        m() = tess_test::layered_map(80, 60, 11, terrain_table(), resource_table(), 6, 2);
        // The view starts at the corner; a test that scrolls sets view_x itself before it calls
        // the helpers.
        ed->view_x = 0;
        ed->view_y = 0;
    }
    // R, a left drag from tile a to tile b (as the view shows them), the release.
    void select(coord a, coord b) {
        // R arms a single drag, so every selection has to press it again. The corners may come in
        // either order, and b.x may exceed 79 when the view runs over the seam.
        key(SDLK_r);
        press(tile_px(a.x), tile_py(a.y));
        move_to(tile_px(b.x), tile_py(b.y));
        release(tile_px(b.x), tile_py(b.y));
    }
    void ctrl(int sym) { key(sym, KMOD_LCTRL); }
    // Ctrl+V, the pointer to tile t, then the keys given, then a left press and release there.
    void paste_at(coord t, const std::vector<int>& keys = {}) {
        ctrl(SDLK_v);
        // Moved with no button held, so that the floating paste is over t before the keys turn it.
        // The tile under the pointer becomes the top left corner of what is placed, also after a
        // turn.
        move_to(tile_px(t.x), tile_py(t.y), 0);
        for (int k : keys)
            key(k);
        click_tile(t.x, t.y);
    }
    // The step just made undone and redone: the map before and after, exactly.
    void undoes_and_redoes(const map& before) {
        // Ends with the step redone, so a caller that wants the earlier map back has to call
        // undo() once more.
        const map after = m();
        ASSERT_TRUE(ed->undo());
        EXPECT_EQ("", map_difference(before, m()));
        ASSERT_TRUE(ed->redo());
        EXPECT_EQ("", map_difference(after, m()));
    }
    void draw() { ed->draw(); }
    // A click on the first widget of the front dialog of that name and kind (a label may
    // share the name).
    template <class Kind> void click_field(const std::string& name) {
        // The name alone could find a label, so the cast to Kind decides; with several matches the
        // first in widget order wins. A missing widget fails the test but does not stop it.
        for (const widget* wd : dialog()->widgets)
            if (wd->get_name() == name && dynamic_cast<const Kind*>(wd)) {
                press(wd->area.x + 4, wd->area.y + 4);
                release(wd->area.x + 4, wd->area.y + 4);
                return;
            }
        ADD_FAILURE() << "no " << name;
    }
};

} // namespace

TEST_F(regions_test, r_and_a_drag_select_once_ctrl_a_selects_all_and_escape_clears) {
    // Dragged from the bottom right up to the top left: columns 3 to 6 and rows 4 to 8, so the
    // rectangle is put in order as x 3, y 4, 4 wide, 5 high.
    select({6, 8}, {3, 4});
    EXPECT_EQ((tile_rect{3, 4, 4, 5}), ed->regions.selection);
    EXPECT_EQ(std::vector<std::string>{"Selection: 4 x 5"}, region_status_lines(ed->regions));
    EXPECT_EQ(0u, ed->history.undo_steps()); // the drag painted nothing
    // The next drag paints again.
    click_tile(20, 20);
    EXPECT_EQ(1u, ed->history.undo_steps());
    // Painting elsewhere leaves the selection standing.
    EXPECT_EQ((tile_rect{3, 4, 4, 5}), ed->regions.selection);
    ctrl(SDLK_a);
    EXPECT_EQ((tile_rect{0, 0, 80, 60}), ed->regions.selection);
    // Escape does one thing at a time: the first press only clears the selection and must not open
    // a dialog as well.
    key(SDLK_ESCAPE);
    EXPECT_TRUE(ed->regions.selection.empty());
    EXPECT_EQ(nullptr, front_dialog());
    key(SDLK_ESCAPE); // nothing left to drop: the quit question
    EXPECT_NE(nullptr, front_dialog());
}

TEST_F(regions_test, the_outline_shows_at_every_zoom_level_and_across_the_seam) {
    ed->view_x = 76;
    // With column 76 at the left edge, view column 81 is map column 81 - 80 = 1. The rectangle
    // keeps its start at 78 and a width of 4 instead of being split at the seam.
    select({78, 2}, {81, 3}); // columns 78, 79, 0, 1
    EXPECT_EQ((tile_rect{78, 2, 4, 2}), ed->regions.selection);
    for (int zoom : {32, 16, 8, 4}) {
        // The view is set again after each zoom change, because the pixel sums below hold only
        // with column 76 and row 0 in the corner.
        ed->set_zoom(zoom, left, 0);
        ed->view_x = 76;
        ed->view_y = 0;
        draw();
        // Column 78 is two tiles right of the view's edge and the selection ends before the sixth.
        // At zoom 32 that gives x0 = 192, x1 = 319 and y0 = 64.
        const int x0 = left + 2 * zoom, x1 = left + 6 * zoom - 1, y0 = 2 * zoom;
        EXPECT_EQ(selection_color, pixel(x0, y0 + zoom)) << zoom; // left side
        EXPECT_EQ(selection_color, pixel(x1, y0 + zoom)) << zoom; // right side, past the seam
        // The top side, probed over view column 81, which is already past the seam.
        EXPECT_EQ(selection_color, pixel(left + 5 * zoom, y0)) << zoom;
        // At zoom 4 this pixel is at 148 and the right side at 151, so an outline more than three
        // pixels thick would fail here.
        EXPECT_NE(selection_color, pixel(left + 5 * zoom, y0 + zoom)) << zoom; // inside
        EXPECT_NE(selection_color, pixel(x1 + 3, y0 + zoom)) << zoom;
    }
}

TEST_F(regions_test, a_paste_flipped_and_turned_lands_as_a_per_tile_model_says_in_one_step) {
    // Civ 0's start goes to (4, 5), inside the rectangle that is copied, so that each paste has a
    // start to carry along.
    m().remove_civ_start_position(0);
    m().set_civ_start_position(coord(4, 5), 0);
    const map source = m();
    // The 6 x 3 rectangle from (3, 4); where placed tile (i, j) comes from after the keys.
    struct case_ {
        std::vector<int> keys;
        // The size after the keys: a single T swaps 6 x 3 into 3 x 6, two bring it back.
        int w, h;
        // Maps a placed tile back to its source. After one T, placed (0, 0) comes from (3, 6), the
        // bottom left corner, and placed (2, 0) from (3, 4), the top left: a clockwise quarter
        // turn. For H then T the flip comes first, so placed (0, 0) comes from (8, 6).
        std::function<coord(int, int)> from;
    } cases[] = {
        {{}, 6, 3, [](int i, int j) { return coord(3 + i, 4 + j); }},
        {{SDLK_h}, 6, 3, [](int i, int j) { return coord(3 + 5 - i, 4 + j); }},
        {{SDLK_v}, 6, 3, [](int i, int j) { return coord(3 + i, 4 + 2 - j); }},
        {{SDLK_t}, 3, 6, [](int i, int j) { return coord(3 + j, 4 + 2 - i); }},
        {{SDLK_t, SDLK_t}, 6, 3, [](int i, int j) { return coord(3 + 5 - i, 4 + 2 - j); }},
        {{SDLK_h, SDLK_t}, 3, 6, [](int i, int j) { return coord(3 + 5 - j, 4 + 2 - i); }},
    };
    for (const case_& c : cases) {
        // Put back by assignment, which does not go through the history. The steps of earlier
        // cases therefore stay, and the count below is taken relative to them.
        m() = source;
        select({3, 4}, {8, 6});
        ctrl(SDLK_c);
        const std::size_t steps = ed->history.undo_steps();
        paste_at({30, 20}, c.keys);
        EXPECT_FALSE(ed->regions.floating);
        EXPECT_EQ(steps + 1, ed->history.undo_steps());
        for (int j = 0; j < c.h; ++j)
            for (int i = 0; i < c.w; ++i) {
                const coord f = c.from(i, j);
                // Checked against the untouched copy; the target begins at (30, 20), well clear of
                // the source rectangle.
                ASSERT_EQ(tile_layers::values_at(source, f.x, f.y),
                          tile_layers::values_at(m(), 30 + i, 20 + j))
                    << c.keys.size() << " keys, " << i << "," << j;
                // For the plain paste i and j are both 1, so the start lands on (31, 21); after H
                // it is i = 4, so (34, 21).
                if (f == coord(4, 5)) { // the start moves with its tile
                    EXPECT_EQ(coord(30 + i, 20 + j), m().get_civ_start_position(0));
                }
            }
        undoes_and_redoes(source);
    }
}

TEST_F(regions_test, escape_drops_the_floating_paste_before_the_selection) {
    select({3, 4}, {5, 5});
    ctrl(SDLK_c);
    ctrl(SDLK_v);
    EXPECT_TRUE(ed->regions.floating);
    // While a paste floats, its size takes the place of the selection's in the status lines.
    EXPECT_EQ(std::vector<std::string>{"Pasting 3 x 2"}, region_status_lines(ed->regions));
    key(SDLK_ESCAPE);
    EXPECT_FALSE(ed->regions.floating);
    EXPECT_FALSE(ed->regions.selection.empty());
    click_tile(40, 40); // paints grass, pastes nothing
    EXPECT_EQ(grass, m().get_terrain(40, 40));
    // Had the paste survived Escape, its top left tile, a copy of (3, 4), would now be at (40,
    // 40).
    EXPECT_NE(tile_layers::values_at(m(), 3, 4), tile_layers::values_at(m(), 40, 40));
    EXPECT_EQ(nullptr, front_dialog());
}

TEST_F(regions_test, a_selection_and_a_paste_run_over_the_seam) {
    // Scrolled so that both sides of the seam are in view and the drag can go straight from column
    // 78 to view column 81.
    ed->view_x = 70;
    select({78, 10}, {81, 11});
    ctrl(SDLK_c);
    // Neither paste touches rows 10 and 11, but the copy keeps the expected values apart from the
    // map being edited.
    const map source = m();
    paste_at({76, 30}); // columns 76 .. 79
    ed->view_x = 0;
    // Placed at the map's last column, so that the paste itself wraps: 79 + 1 becomes column 0.
    paste_at({79, 40}); // columns 79, 0, 1, 2
    const int columns[] = {78, 79, 0, 1};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) {
            const tile_values v = tile_layers::values_at(source, columns[i], 10 + j);
            EXPECT_EQ(v, tile_layers::values_at(m(), 76 + i, 30 + j)) << i;
            EXPECT_EQ(v, tile_layers::values_at(m(), (79 + i) % 80, 40 + j)) << i;
        }
    EXPECT_EQ(2u, ed->history.undo_steps());
}

TEST_F(regions_test, cut_empties_the_selection_and_delete_keeps_the_clipboard) {
    m().remove_civ_start_position(1);
    // Inside the rectangle that is cut, so the start has to leave the map and go into the
    // clipboard with its tiles.
    m().set_civ_start_position(coord(12, 12), 1);
    const map source = m();
    select({10, 10}, {14, 13});
    ctrl(SDLK_x);
    // Emptied tiles must equal the ocean of a new map in every layer compared, not only in
    // terrain.
    for (int y = 10; y <= 13; ++y)
        for (int x = 10; x <= 14; ++x)
            ASSERT_EQ(new_map_ocean(m()), tile_layers::values_at(m(), x, y)) << x << "," << y;
    EXPECT_EQ(-1, m().start_position_owner(12, 12));
    EXPECT_EQ(1u, ed->regions.clipboard.starts.count(1));
    undoes_and_redoes(source);

    // The helper above left the cut redone, so this is the map with the hole in it.
    const map cut = m();
    select({40, 40}, {41, 41});
    key(SDLK_DELETE);
    EXPECT_EQ(new_map_ocean(m()), tile_layers::values_at(m(), 41, 41));
    // The cut was 14 - 10 + 1 = 5 columns wide; a Delete that also copied would leave 2 here.
    EXPECT_EQ(5, ed->regions.clipboard.size_x()); // still the cut tiles
    undoes_and_redoes(cut);
    EXPECT_EQ(2u, ed->history.undo_steps());
}

TEST_F(regions_test, refusals_say_why_and_change_nothing) {
    struct case_ {
        const char* what;
        // The cases share one editor and depend on their order: the first four need an empty
        // clipboard and no selection, and the last one fills both.
        std::function<void()> act;
        const char* notice;
    } cases[] = {
        {"empty clipboard", [this] { ctrl(SDLK_v); }, "Cannot paste: the clipboard is empty."},
        {"copy without selection", [this] { ctrl(SDLK_c); },
         "Nothing is selected: R and a drag select a rectangle, Ctrl+A the whole map."},
        {"cut without selection", [this] { ctrl(SDLK_x); },
         "Nothing is selected: R and a drag select a rectangle, Ctrl+A the whole map."},
        {"delete without selection", [this] { key(SDLK_DELETE); },
         "Nothing is selected: R and a drag select a rectangle, Ctrl+A the whole map."},
        {"larger than the map",
         [this] {
             ctrl(SDLK_a);
             ctrl(SDLK_c);
             // The clipboard now holds 80 x 60 tiles and outlives the change to a 40 x 40 map,
             // where it cannot fit.
             ed->document.new_map(40, 40, true);
             ctrl(SDLK_v);
         },
         "Cannot paste: the clipboard is larger than the map."},
    };
    for (const case_& c : cases) {
        const std::size_t steps = ed->history.undo_steps();
        c.act();
        EXPECT_EQ(c.notice, ed->notice.text()) << c.what;
        EXPECT_FALSE(ed->regions.floating) << c.what;
        // A refused action must not leave an empty step behind, which undo would then spend a key
        // press on.
        EXPECT_EQ(steps, ed->history.undo_steps()) << c.what;
        EXPECT_FALSE(ed->document.modified()) << c.what;
    }
}

TEST_F(regions_test, m_cycles_the_modes_and_the_brush_and_starts_mirror_in_one_step_each) {
    struct case_ {
        const char* line;
        // From 79 - 10 = 69 and 59 - 7 = 52. The first image is also where the second civ's start
        // is expected.
        std::vector<coord> images; // of tile (10, 7)
    } cases[] = {
        {"Symmetry: mirror left-right", {{69, 7}}},
        {"Symmetry: mirror top-bottom", {{10, 52}}},
        {"Symmetry: four-way", {{69, 7}, {10, 52}, {69, 52}}},
        {"Symmetry: 180-degree rotation", {{69, 52}}},
    };
    // Plain grass everywhere, so that the desert stands out against it and the starts have land to
    // stand on at every image.
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 60; ++y)
            m().set_terrain(x, y, grass);
    for (const case_& c : cases) {
        // One press per case, so the table has to list the modes in the order in which M goes
        // through them.
        key(SDLK_m);
        ASSERT_EQ(std::vector<std::string>{c.line}, region_status_lines(ed->regions));
        const map before = m();
        // Chosen anew in each round, because placing starts at the end of the last round switched
        // the tool.
        ed->select_terrain(desert);
        click_tile(10, 7);
        for (const coord& i : c.images)
            EXPECT_EQ(desert, m().get_terrain(i.x, i.y)) << c.line;
        EXPECT_EQ(grass, m().get_terrain(11, 7));
        undoes_and_redoes(before);
        // Back to the plain grass, so that the starts are compared with the same map as the
        // painting.
        ed->undo();
        // Redland's start at (10, 7), Blueland's at the first image.
        ed->choose_start_civ(0);
        click_tile(10, 7);
        EXPECT_EQ(coord(10, 7), m().get_civ_start_position(0)) << c.line;
        EXPECT_EQ(c.images[0], m().get_civ_start_position(1)) << c.line;
        undoes_and_redoes(before);
        ed->undo();
    }
    // The fifth press closes the cycle: symmetry is off and its status line is gone.
    key(SDLK_m);
    EXPECT_TRUE(region_status_lines(ed->regions).empty());
}

TEST_F(regions_test, the_axes_are_drawn_and_a_paste_is_mirrored_too) {
    key(SDLK_m); // left-right
    ed->view_x = 30;
    draw();
    // The axis lies between columns 39 and 40. With column 30 at the left edge that is 10 tiles
    // in, x = 448; the line covers 447 and 448 and has ended by 450.
    EXPECT_EQ(axis_color, pixel(left + 10 * 32, 100));
    EXPECT_EQ(axis_color, pixel(left + 10 * 32 - 1, 300));
    EXPECT_NE(axis_color, pixel(left + 10 * 32 + 2, 300));

    ed->view_x = 0;
    const map source = m();
    select({2, 2}, {3, 4});
    ctrl(SDLK_c);
    paste_at({5, 20});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 2; ++i) {
            const tile_values v = tile_layers::values_at(source, 2 + i, 2 + j);
            EXPECT_EQ(v, tile_layers::values_at(m(), 5 + i, 20 + j));
            // The copy is reversed as well as moved: column 5 is mirrored to 74 and column 6 to
            // 73.
            EXPECT_EQ(v, tile_layers::values_at(m(), 74 - i, 20 + j));
        }
    // The paste and its mirror image are undone together.
    EXPECT_EQ(1u, ed->history.undo_steps());
    undoes_and_redoes(source);
}

TEST_F(regions_test, each_transform_button_is_one_step_as_the_plain_transform_gives_it) {
    m().remove_civ_start_position(0);
    m().remove_civ_start_position(1);
    m().set_civ_start_position(coord(10, 10), 0);
    struct case_ {
        const char* button;
        // What the button should do with the dialog's fields left as they open, so the values here
        // have to match those defaults.
        map_transform t;
    } cases[] = {
        {"Flip left-right", {transform_flip_x}},
        {"Flip top-bottom", {transform_flip_y}},
        {"Rotate 90", {transform_rotate, 90}},
        {"Rotate 180", {transform_rotate, 180}},
        {"Rotate 270", {transform_rotate, 270}},
        {"Shift", {transform_shift, 0, 0}},
        {"Resize", {transform_resize, 80, 60, anchor_c}},
        {"Symmetrize", {transform_symmetrize, 0, 0, anchor_c, symmetry_lr}},
    };
    for (const case_& c : cases) {
        const map before = m();
        // The transform is run on a copy, outside the editor, and the button's result has to equal
        // it.
        map expected = m();
        ASSERT_TRUE(transform_map(expected, c.t, 2).done()) << c.button;
        // Each round starts from the map the last one left. The 90 and 270 turns each swap the
        // sides, so the map is 80 x 60 again when the resize row is reached.
        ctrl(SDLK_r);
        ASSERT_NE(nullptr, dialog()) << c.button;
        click_widget(c.button);
        EXPECT_EQ(nullptr, front_dialog()) << c.button;
        EXPECT_EQ("", map_difference(expected, m())) << c.button;
        undoes_and_redoes(before);
    }
    // The shift by 0, 0 and the resize to the present size count as steps too.
    EXPECT_EQ(8u, ed->history.undo_steps());
}

TEST_F(regions_test, the_dialog_reads_its_sizes_anchor_and_shift_and_refuses_with_the_reason) {
    m().remove_civ_start_position(1);
    m().remove_civ_start_position(0);
    // The only start on the map, placed far from the north-west corner so that a crop to 40 x 40
    // loses it.
    m().set_civ_start_position(coord(70, 50), 0);
    // A click on the text box of that name (its label has the name too), new digits.
    auto fill = [this](const char* box, const char* digits) {
        click_field<textbox>(box);
        // Clears what the dialog filled in; five presses are enough for any size up to four
        // digits.
        backspace(5);
        type_text(digits);
    };
    auto north_west = [this] { click_field<radio_button>("Anchor"); }; // the grid's first
    // Growing about the north-west corner: the old map at (0, 0), ocean to the east.
    const map before = m();
    ctrl(SDLK_r);
    fill("Width", "100");
    north_west();
    click_widget("Resize");
    EXPECT_EQ(nullptr, front_dialog());
    ASSERT_EQ(100, m().size_x());
    EXPECT_EQ(before.get_terrain(79, 59), m().get_terrain(79, 59));
    // Column 90 lies beyond the old 80, so it must be new ocean.
    EXPECT_EQ(new_map_ocean(m()), tile_layers::values_at(m(), 90, 5));
    undoes_and_redoes(before);
    // The refusals below compare with the same copy, so each accepted change is taken back first.
    ed->undo();

    ctrl(SDLK_r);
    fill("DX", "5");
    fill("DY", "2");
    click_widget("Shift");
    // 70 + 5 and 50 + 2, so positive values move east and south.
    EXPECT_EQ(coord(75, 52), m().get_civ_start_position(0));
    ed->undo();

    struct case_ {
        const char* width;
        // Null where only the beginning of the message is checked, since the reason comes after
        // it.
        const char* message;
    } refused[] = {
        {"39", "X dimension must be from 40 to 1024 tiles."},
        {"1025", "X dimension must be from 40 to 1024 tiles."},
        {"40", nullptr}, // cropping away the only start
    };
    for (const case_& c : refused) {
        ctrl(SDLK_r);
        fill("Width", c.width);
        // 40 is an accepted size, so in the first two cases the width alone is at fault.
        fill("Height", "40");
        north_west();
        click_widget("Resize");
        // A refusal keeps the dialog open with its message; an accepted button would have closed
        // it.
        auto* d = dynamic_cast<new_map_window*>(dialog());
        ASSERT_NE(nullptr, d) << c.width;
        if (c.message)
            EXPECT_EQ(c.message, d->message.text());
        else
            EXPECT_EQ(0u, d->message.text().find("Cannot resize 40x40 about nw: "))
                << d->message.text();
        EXPECT_EQ("", map_difference(before, m())) << c.width;
        key(SDLK_ESCAPE);
        EXPECT_EQ(nullptr, front_dialog());
    }
    // Every accepted change was undone and every refusal left no trace, so the map counts as
    // unmodified.
    EXPECT_FALSE(ed->document.modified());
}
