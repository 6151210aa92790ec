// Painting with injected events: fills (bounded, across the seam, protected
// coasts, the whole map of a terrain, erasing, resources), straight lines in
// every direction, the larger brushes at the edge and the seam, the picker,
// start positions dragged (mirrored, and off their tile and back), each edit
// one undo step undone and redone exactly; the keys and the picker's buttons,
// which never reach the map through a dialog.
#include "edit/line_tiles.hpp"
#include "editor/help_overlay.hpp"
#include "editor/help_text.hpp"
#include "editor_fixture.hpp"
#include "world/map_symmetry.hpp"

#include <functional>
#include <set>

using namespace editor_test;

namespace {

// Holds modifier keys for the presses of its lifetime, as SDL reports them.
struct held_keys {
    explicit held_keys(SDLMod mod) { SDL_SetModState(mod); }
    ~held_keys() { SDL_SetModState(KMOD_NONE); }
};

class paint_modes : public editor_fixture {
protected:
    paint_modes() { fill(grass); }
    void fill(int t) {
        for (int x = 0; x < m().size_x(); ++x)
            for (int y = 0; y < m().size_y(); ++y)
                m().set_terrain(x, y, t);
    }
    void rect_of(int x0, int y0, int x1, int y1, int t) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                m().set_terrain(x, y, t);
    }
    void shift_click(int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
        held_keys shift(KMOD_LSHIFT);
        click_tile(x, y, which);
    }
    std::size_t steps() const { return ed->history.undo_steps(); }
    // A left press on from, a move over the tile beside it, then to, and a release there.
    void drag_tile(coord from, coord to) {
        press(tile_px(from.x), tile_py(from.y));
        move_to(tile_px(from.x + 1), tile_py(from.y));
        move_to(tile_px(to.x), tile_py(to.y));
        release(tile_px(to.x), tile_py(to.y));
    }
    // Runs edit, which must make exactly one undo step, then checks that undo
    // brings back the map before and redo the map after.
    void one_step(const std::string& what, const std::function<void()>& edit) {
        const map before = m();
        const std::size_t n = steps();
        edit();
        const map after = m();
        EXPECT_EQ(n + 1, steps()) << what;
        EXPECT_FALSE(same_edited_layers(before, after)) << what;
        key(SDLK_z, KMOD_LCTRL);
        EXPECT_TRUE(same_edited_layers(before, m())) << what;
        key(SDLK_y, KMOD_LCTRL);
        EXPECT_TRUE(same_edited_layers(after, m())) << what;
    }
    int count(int t) const {
        int n = 0;
        for (int x = 0; x < 80; ++x)
            for (int y = 0; y < 60; ++y)
                n += w.world.get_terrain(x, y) == t;
        return n;
    }
};

} // namespace

TEST_F(paint_modes, a_fill_paints_the_joined_tiles_of_the_pressed_terrain_as_one_step) {
    // Desert walled by hills, a desert tile beyond the wall, and a desert band
    // across the seam of the wrapping columns.
    rect_of(9, 9, 16, 14, hills);
    rect_of(10, 10, 15, 13, desert);
    m().set_terrain(20, 20, desert);
    for (int x : {77, 78, 79, 0, 1, 2})
        m().set_terrain(x, 30, desert);
    ed->select_terrain(mountains);
    key(SDLK_f);
    EXPECT_EQ(mode_fill, ed->mode);
    one_step("bounded", [this] { click_tile(12, 11); });
    for (int x = 10; x <= 15; ++x)
        for (int y = 10; y <= 13; ++y)
            EXPECT_EQ(mountains, m().get_terrain(x, y));
    EXPECT_EQ(hills, m().get_terrain(9, 9));
    EXPECT_EQ(desert, m().get_terrain(20, 20));

    one_step("across the seam", [this] { click_tile(1, 30); });
    for (int x : {77, 78, 79, 0, 1, 2})
        EXPECT_EQ(mountains, m().get_terrain(x, 30)) << x;

    // A drag after the press fills nothing more.
    press(tile_px(20), tile_py(20));
    move_to(tile_px(21), tile_py(20));
    release(tile_px(21), tile_py(20));
    EXPECT_EQ(mountains, m().get_terrain(20, 20));
    EXPECT_EQ(grass, m().get_terrain(21, 20));

    // The same terrain again: no change and no step.
    const std::size_t n = steps();
    click_tile(12, 11);
    EXPECT_EQ(n, steps());
    key(SDLK_b);
    EXPECT_EQ(mode_brush, ed->mode);
}

TEST_F(paint_modes, protected_coasts_and_refused_tiles_stay_with_one_reason) {
    rect_of(10, 10, 20, 20, ocean);
    ed->toggle_protect_coasts();
    key(SDLK_f);
    const std::size_t n = steps();
    click_tile(15, 15);
    EXPECT_EQ(n, steps());
    EXPECT_EQ(121, count(ocean));
    EXPECT_EQ("Coasts cannot be painted while Protect coasts is on", ed->notice.text());
    // Land over land still fills, and the ocean next to it stays ocean.
    ed->select_terrain(desert);
    one_step("land", [this] { click_tile(0, 0); });
    EXPECT_EQ(121, count(ocean));
    EXPECT_EQ(80 * 60 - 121, count(desert));
    EXPECT_EQ("", ed->notice.text());
    // Without protection the ocean fills with land and the coast ring turns
    // no tile left of it into sea, as every tile of it was filled.
    ed->toggle_protect_coasts();
    ed->select_terrain(hills);
    one_step("ocean", [this] { click_tile(15, 15); });
    EXPECT_EQ(0, count(ocean) + count(sea));
    // A resource where it cannot grow: nothing, the reason once.
    ed->select_resource(wheat);
    click_tile(15, 15);
    EXPECT_EQ("Wheat cannot grow on Hills", ed->notice.text());
    EXPECT_EQ(0, m().get_resource(15, 15));
}

TEST_F(paint_modes, shift_replaces_a_terrain_on_the_whole_map_and_the_right_button_erases) {
    rect_of(5, 5, 7, 7, desert);
    rect_of(40, 40, 41, 44, desert);
    m().set_terrain(79, 59, desert);
    ed->select_terrain(hills);
    key(SDLK_f);
    one_step("whole map", [this] { shift_click(6, 6); });
    EXPECT_EQ(0, count(desert));
    EXPECT_EQ(9 + 10 + 1, count(hills));

    // Resources over a region, then erased over it: only the region's wheat.
    rect_of(20, 20, 29, 29, hills); // a wall around grass at 21..28
    rect_of(21, 21, 28, 28, grass);
    m().set_resource(2, 2, wheat); // outside the region
    ed->select_resource(wheat);
    one_step("resources", [this] { click_tile(24, 24); });
    EXPECT_EQ(wheat, m().get_resource(21, 21));
    EXPECT_EQ(wheat, m().get_resource(28, 28));
    EXPECT_EQ(0, m().get_resource(20, 20)); // hills: wheat cannot grow there
    one_step("erased", [this] { click_tile(22, 27, SDL_BUTTON_RIGHT); });
    EXPECT_EQ(0, m().get_resource(21, 21));
    EXPECT_EQ(wheat, m().get_resource(2, 2));

    // Rivers the same way.
    ed->select_river();
    one_step("rivers", [this] { click_tile(24, 24); });
    EXPECT_TRUE(m().has_river(28, 21));
    EXPECT_FALSE(m().has_river(20, 21));
    one_step("rivers erased", [this] { click_tile(24, 24, SDL_BUTTON_RIGHT); });
    EXPECT_FALSE(m().has_river(28, 21));
}

TEST_F(paint_modes, shift_press_paints_a_straight_line_from_the_last_painted_tile) {
    const coord centre(30, 30);
    const coord ends[] = {{38, 30}, {22, 30}, {30, 37}, {30, 23},
                          {36, 36}, {24, 24}, {37, 26}, {25, 35}};
    ed->select_terrain(desert);
    for (const coord& end : ends) {
        fill(grass);
        click_tile(centre.x, centre.y);
        one_step("line", [&] { shift_click(end.x, end.y); });
        std::set<coord> expected;
        for (const coord& c : line_tiles(centre, end))
            expected.insert(c);
        for (int x = 20; x <= 40; ++x)
            for (int y = 20; y <= 40; ++y)
                EXPECT_EQ(expected.count(coord(x, y)) ? desert : grass, m().get_terrain(x, y))
                    << end.x << "," << end.y << " at " << x << "," << y;
    }
    // The next line starts where the last one ended.
    fill(grass);
    shift_click(25, 35);
    EXPECT_EQ(desert, m().get_terrain(25, 35));
    shift_click(25, 38);
    EXPECT_EQ(desert, m().get_terrain(25, 37));
    EXPECT_EQ(grass, m().get_terrain(26, 36));
}

TEST_F(paint_modes, larger_brushes_paint_up_to_the_edge_and_across_the_seam) {
    ed->select_terrain(sea); // water: no coast ring to count
    struct case_ {
        int presses; // of ]
        int size;
    } cases[] = {{3, 7}, {4, 9}, {5, 15}};
    for (const case_& c : cases) {
        ed->set_brush_size(1);
        for (int i = 0; i < c.presses; ++i)
            key(SDLK_RIGHTBRACKET);
        ASSERT_EQ(c.size, ed->brush_size);
        const int h = c.size / 2;
        fill(grass);
        one_step("top edge", [this] { click_tile(0, 0); });
        EXPECT_EQ((2 * h + 1) * (h + 1), count(sea)) << c.size; // rows above the map are none
        EXPECT_EQ(sea, m().get_terrain(80 - h, h));
        EXPECT_EQ(sea, m().get_terrain(h, 0));
        EXPECT_EQ(grass, m().get_terrain(h + 1, 0));
        EXPECT_EQ(grass, m().get_terrain(80 - h - 1, 0));
        fill(grass);
        one_step("bottom edge", [this] { click_tile(40, 59); });
        EXPECT_EQ((2 * h + 1) * (h + 1), count(sea)) << c.size;
    }
    key(SDLK_LEFTBRACKET);
    EXPECT_EQ(9, ed->brush_size);
    ed->set_brush_size(1);
    key(SDLK_LEFTBRACKET); // held at the smallest
    EXPECT_EQ(1, ed->brush_size);
}

TEST_F(paint_modes, the_picker_takes_the_terrain_or_the_resource_and_paints_nothing) {
    m().set_terrain(10, 10, desert);
    m().set_terrain(12, 10, hills);
    m().set_resource(12, 10, gold);
    const std::size_t n = steps();
    click_tile(10, 10, SDL_BUTTON_MIDDLE);
    EXPECT_EQ(tool_terrain, ed->tool);
    EXPECT_EQ(desert, ed->tool_value);
    {
        held_keys alt(KMOD_LALT);
        click_tile(12, 10);
    }
    EXPECT_EQ(hills, ed->tool_value);
    ed->select_resource(wheat);
    click_tile(12, 10, SDL_BUTTON_MIDDLE);
    EXPECT_EQ(tool_resource, ed->tool);
    EXPECT_EQ(gold, ed->tool_value);
    click_tile(10, 10, SDL_BUTTON_MIDDLE); // no resource there: the tool stays
    EXPECT_EQ(gold, ed->tool_value);
    EXPECT_EQ(n, steps());
    EXPECT_EQ(desert, m().get_terrain(10, 10));
    EXPECT_EQ(gold, m().get_resource(12, 10));
}

TEST_F(paint_modes, a_start_dragged_moves_where_a_city_may_be_founded) {
    m().set_civ_start_position(coord(5, 5), 1);
    m().set_terrain(9, 9, ocean);
    ed->choose_start_civ(0);
    auto drag = [this](coord from, coord to) {
        press(tile_px(from.x), tile_py(from.y));
        move_to(tile_px((from.x + to.x) / 2), tile_py((from.y + to.y) / 2));
        move_to(tile_px(to.x), tile_py(to.y));
        release(tile_px(to.x), tile_py(to.y));
    };
    // Blueland's start, dragged with the tool of Redland: the start moves.
    one_step("moved", [&] { drag(coord(5, 5), coord(8, 6)); });
    EXPECT_EQ(coord(8, 6), m().get_civ_start_position(1));
    EXPECT_EQ(-1, m().start_position_owner(5, 5));

    const std::size_t n = steps();
    drag(coord(8, 6), coord(9, 9));
    EXPECT_EQ(n, steps());
    EXPECT_EQ(coord(8, 6), m().get_civ_start_position(1));
    EXPECT_EQ("Cities cannot be founded on Ocean", ed->notice.text());
    // Let go over the sidebar: nothing.
    press(tile_px(8), tile_py(6));
    release(60, 300);
    EXPECT_EQ(n, steps());
    EXPECT_EQ(coord(8, 6), m().get_civ_start_position(1));
    // A press without moving removes it, one placed on a free tile is added.
    one_step("removed", [this] { click_tile(8, 6); });
    EXPECT_EQ(-1, m().start_position_owner(8, 6));
    one_step("placed", [this] { click_tile(3, 3); });
    EXPECT_EQ(coord(3, 3), m().get_civ_start_position(0));
}

TEST_F(paint_modes, a_start_dragged_under_symmetry_takes_its_mirror_image_along_or_stays) {
    key(SDLK_m);
    ASSERT_EQ(symmetry_lr, ed->regions.symmetry);
    m().set_civ_start_position(coord(5, 5), 0);
    m().set_civ_start_position(coord(74, 5), 1);
    ed->choose_start_civ(0);
    one_step("moved", [this] { drag_tile(coord(5, 5), coord(8, 6)); });
    EXPECT_EQ(coord(8, 6), m().get_civ_start_position(0));
    EXPECT_EQ(coord(71, 6), m().get_civ_start_position(1));
    // The image of (9, 9) is water: neither start moves, and the notice says why.
    m().set_terrain(70, 9, ocean);
    const std::size_t n = steps();
    drag_tile(coord(8, 6), coord(9, 9));
    EXPECT_EQ(n, steps());
    EXPECT_EQ(coord(8, 6), m().get_civ_start_position(0));
    EXPECT_EQ(coord(71, 6), m().get_civ_start_position(1));
    EXPECT_EQ("Cities cannot be founded on Ocean", ed->notice.text());
}

TEST_F(paint_modes, a_start_dragged_off_its_tile_and_back_stays_where_a_plain_press_removes_it) {
    m().set_civ_start_position(coord(5, 5), 1);
    ed->choose_start_civ(0);
    const std::size_t n = steps();
    drag_tile(coord(5, 5), coord(5, 5)); // over (6, 5) and back
    EXPECT_EQ(coord(5, 5), m().get_civ_start_position(1));
    press(tile_px(5), tile_py(5)); // over the sidebar and back
    move_to(60, 300);
    move_to(tile_px(5), tile_py(5));
    release(tile_px(5), tile_py(5));
    EXPECT_EQ(coord(5, 5), m().get_civ_start_position(1));
    EXPECT_EQ(n, steps());
    // Moving inside the tile is still a plain press: the start goes.
    one_step("removed", [this] {
        press(tile_px(5), tile_py(5));
        move_to(tile_px(5) + 3, tile_py(5) + 2);
        release(tile_px(5) + 3, tile_py(5) + 2);
    });
    EXPECT_EQ(-1, m().start_position_owner(5, 5));
}

TEST_F(paint_modes, the_middle_button_and_alt_left_never_pick_or_paint_through_a_dialog) {
    m().set_terrain(1, 1, desert);
    ed->select_terrain(hills);
    ed->open_start_positions();
    ASSERT_NE(nullptr, dialog());
    const std::size_t n = steps();
    for (const bool alt : {false, true}) {
        held_keys keys(alt ? KMOD_LALT : KMOD_NONE);
        const Uint8 which = alt ? SDL_BUTTON_LEFT : SDL_BUTTON_MIDDLE;
        press(tile_px(1), tile_py(1), which);
        move_to(tile_px(2), tile_py(1), SDL_BUTTON(which));
        release(tile_px(2), tile_py(1), which);
        EXPECT_EQ(tool_terrain, ed->tool) << alt;
        EXPECT_EQ(hills, ed->tool_value) << alt;
    }
    EXPECT_EQ(n, steps());
    EXPECT_EQ(desert, m().get_terrain(1, 1));
    EXPECT_EQ(grass, m().get_terrain(2, 1));
    // With the dialog closed the same press picks.
    key(SDLK_ESCAPE);
    ASSERT_EQ(nullptr, front_dialog());
    click_tile(1, 1, SDL_BUTTON_MIDDLE);
    EXPECT_EQ(desert, ed->tool_value);
}

TEST_F(paint_modes, keys_in_a_dialog_go_to_the_dialog_and_never_paint) {
    ed->open_start_positions();
    ASSERT_NE(nullptr, dialog());
    key(SDLK_f);
    key(SDLK_RIGHTBRACKET);
    EXPECT_EQ(mode_brush, ed->mode);
    EXPECT_EQ(1, ed->brush_size);
    key(SDLK_ESCAPE);
    ASSERT_EQ(nullptr, front_dialog());
    key(SDLK_s, KMOD_LCTRL);
    ASSERT_NE(nullptr, prompt());
    type_text("f[b]");
    EXPECT_EQ(mode_brush, ed->mode);
    EXPECT_EQ(1, ed->brush_size);
    key(SDLK_ESCAPE);
    // Ctrl with the paint keys is left to the shortcuts.
    key(SDLK_f, KMOD_LCTRL);
    EXPECT_EQ(mode_brush, ed->mode);
}

TEST_F(paint_modes, f1_and_question_mark_show_the_help_until_any_key_or_click) {
    key(SDLK_F1);
    ASSERT_NE(nullptr, dynamic_cast<help_overlay*>(front_dialog()));
    const rect area = dynamic_cast<help_overlay*>(front_dialog())->area();
    ed->draw_stack();
    EXPECT_EQ(color(24, 24, 40), pixel(area.x + 3, area.y + area.h - 3));
    // A press on the map closes it and paints nothing; q closes it and quits not.
    ed->select_terrain(desert);
    click_tile(30, 10);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(grass, m().get_terrain(30, 10));
    key(SDLK_SLASH, KMOD_LSHIFT, '?');
    ASSERT_NE(nullptr, dynamic_cast<help_overlay*>(front_dialog()));
    key(SDLK_q);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_FALSE(ed->quit_requested);
    key(SDLK_SLASH); // a plain / is no question mark
    EXPECT_EQ(nullptr, front_dialog());
    // Every painting key and button is listed.
    std::set<std::string> keys;
    for (const help_group& g : help_groups())
        for (const help_row& r : g.rows)
            keys.insert(r.keys);
    for (const char* k :
         {"B", "F", "[ and ]", "F1, ?", "Shift+left press", "Middle press, Alt+left",
          "Shift+press in fill mode", "Right press in fill mode", "Drag a start"})
        EXPECT_EQ(1u, keys.count(k)) << k;
}

TEST_F(paint_modes, the_sidebar_names_the_tool_and_the_button_under_the_pointer) {
    key(SDLK_f);
    key(SDLK_RIGHTBRACKET);
    const std::vector<std::string> tool = {"Tool: Grassland", "Mode: fill", "Brush 3x3"};
    EXPECT_EQ(tool, ed->tool_lines());
    struct case_ {
        int px, py;
        std::vector<std::string> lines;
    } cases[] = {
        {26, 96, {"Ocean"}},
        {90, 128, {"Desert"}},
        {58, 224, {"Wheat", "Grows on", "Grassland", "Desert"}},
        {26, 320, {"River"}},
        {90, 384, {"Brush 5x5"}},
        {60, 448, {"Start positions", "Choose a civilization"}},
        {60, 512, {"Protect coasts", "Off"}},
        {120, 600, {}},
        {600, 300, {}}, // over the map
    };
    for (const case_& c : cases)
        EXPECT_EQ(c.lines, ed->palette_names(c.px, c.py)) << c.px << "," << c.py;
    ed->choose_start_civ(1);
    EXPECT_EQ((std::vector<std::string>{"Start positions", "For Blueland"}),
              ed->palette_names(60, 448));
    EXPECT_EQ("Tool: Start of Blueland", ed->tool_lines()[0]);
    EXPECT_EQ("Start of Blueland, fill", ed->tool_line());
    key(SDLK_b);
    EXPECT_EQ("Start of Blueland, 3x3", ed->tool_line());
}

TEST(paint_modes_large, a_fill_of_a_1024_square_map_is_one_step_that_undoes_and_redoes) {
    test_world w(1024, 1024);
    for (int x = 0; x < 1024; ++x)
        for (int y = 0; y < 1024; ++y)
            w.world.set_terrain(x, y, grass);
    editor_window ed(screen(), &w.data, &w.resources, "test");
    ed.select_terrain(desert);
    ed.dispatch_input(key_event(SDLK_f));
    const int px = 128 + 16, py = 16;
    ed.dispatch_input(mouse_event(SDL_MOUSEBUTTONDOWN, px, py, SDL_BUTTON_LEFT));
    ed.dispatch_input(mouse_event(SDL_MOUSEBUTTONUP, px, py, SDL_BUTTON_LEFT));
    EXPECT_EQ(1u, ed.history.undo_steps());
    EXPECT_EQ(desert, w.world.get_terrain(0, 0));
    EXPECT_EQ(desert, w.world.get_terrain(1023, 1023));
    ed.undo();
    EXPECT_EQ(grass, w.world.get_terrain(512, 700));
    EXPECT_EQ(grass, w.world.get_terrain(1023, 1023));
    ed.redo();
    EXPECT_EQ(desert, w.world.get_terrain(512, 700));
}

// Under every symmetry mode a line and a fill reach the mirror images of their tiles too,
// each as one step (the images of (x, y) on the 80 by 60 map as mirror_images gives them).
TEST_F(paint_modes, lines_and_fills_are_mirrored_in_every_symmetry_mode) {
    const symmetry_mode modes[] = {symmetry_lr, symmetry_tb, symmetry_quad, symmetry_rot180};
    for (const symmetry_mode mode : modes) {
        key(SDLK_m);
        ASSERT_EQ(mode, ed->regions.symmetry);
        auto all_images_are = [&](const std::vector<coord>& tiles, int t, const char* what) {
            for (const coord& c : tiles)
                for (const mirror_image& i : mirror_images(m(), mode, c))
                    EXPECT_EQ(t, m().get_terrain(i.tile.x, i.tile.y))
                        << what << " " << symmetry_name(mode) << " at " << c.x << "," << c.y;
        };
        ed->select_terrain(desert);
        ed->set_brush_size(1);
        click_tile(5, 5);
        one_step("line", [&] { shift_click(12, 9); });
        all_images_are(line_tiles(coord(5, 5), coord(12, 9)), desert, "line");
        fill(grass);
        rect_of(3, 20, 6, 23, hills);
        key(SDLK_f);
        one_step("fill", [&] { click_tile(4, 21); });
        std::vector<coord> square;
        for (int x = 3; x <= 6; ++x)
            for (int y = 20; y <= 23; ++y)
                square.emplace_back(x, y);
        all_images_are(square, desert, "fill");
        key(SDLK_b);
        fill(grass);
    }
}
