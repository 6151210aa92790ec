// The editor window: palette geometry and frames, palette presses, the
// shortcuts, presses and drags of the tools, scrolling and the minimap.
#include "editor/right_button_hint.hpp"
#include "editor/save_prompt.hpp"
#include "editor_fixture.hpp"
#include "graphics/draw.hpp"
#include "gui/widget_window.hpp"

#include <functional>

using namespace editor_test;

namespace {

// Drives an editor_window through synthetic input and checks the tool state, the map and the
// pixels drawn. Most tests send events through the fixture's helpers, or pick a tool by calling
// the window directly, then read the window's fields or the map; those about looks call draw
// before reading pixels. Map changes made through m() bypass the tools and serve as set-up or as
// markers that reveal an unwanted repaint. The change test also listens to the document and uses
// revert and map_values to show that the reported changes suffice to restore the map.
const color white(255, 255, 255);

class editor_window_test : public editor_fixture {
protected:
    void fill(int t) {
        for (int x = 0; x < m().size_x(); ++x)
            for (int y = 0; y < m().size_y(); ++y)
                m().set_terrain(x, y, t);
    }
    std::vector<rect> palette_areas() const {
        std::vector<rect> areas;
        // The order follows the palette, which is what lets the tests index the result; the areas
        // are copies and stay valid when ed is replaced.
        for (const button* b : ed->palette)
            areas.push_back(b->area);
        return areas;
    }
};

bool same(const rect& a, const rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

TEST_F(editor_window_test, palette_lays_out_three_buttons_a_row) {
    // Buttons are 32 pixels square in columns 10, 42 and 74. The terrains end at 112 + 32 = 144,
    // and 64 pixels of gap put the resources at 208; these end at 240, and the same gap puts the
    // river at 304. From there each group starts 64 below the last, leaving one empty row.
    const rect expected[] = {// six terrains, then two empty rows
                             {10, 80, 32, 32},
                             {42, 80, 32, 32},
                             {74, 80, 32, 32},
                             {10, 112, 32, 32},
                             {42, 112, 32, 32},
                             {74, 112, 32, 32},
                             // three resources
                             {10, 208, 32, 32},
                             {42, 208, 32, 32},
                             {74, 208, 32, 32},
                             // river, brushes, start positions, protect coasts
                             {10, 304, 32, 32},
                             {10, 368, 32, 32},
                             {42, 368, 32, 32},
                             {74, 368, 32, 32},
                             {10, 432, 100, 32},
                             {10, 496, 100, 32}};
    const std::vector<rect> got = palette_areas();
    // Must stop the test on a mismatch, because the loop below indexes expected by the size of
    // got.
    ASSERT_EQ(sizeof expected / sizeof expected[0], got.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(same(expected[i], got[i]))
            << i << ": " << got[i].x << "," << got[i].y << " " << got[i].w << "x" << got[i].h;
    EXPECT_EQ(208, ed->resource_top);
    EXPECT_EQ(304, ed->river_top);
    EXPECT_EQ(368, ed->brush_top);
    EXPECT_EQ(432, ed->start_top);
    EXPECT_EQ(496, ed->protect_top);
}

TEST_F(editor_window_test, a_resource_without_image_gets_no_button_but_keeps_its_count) {
    // Freed and erased together: an entry left behind would hold a dangling pointer that
    // free_tile_images meets at the end.
    SDL_FreeSurface(w.resources.resource_images[wheat]);
    w.resources.resource_images.erase(wheat);
    // Four terrains fill one row and start another: one empty row follows.
    for (int t = 4; t < 6; ++t)
        m().resconf.resource_name[t].clear();
    // Nor are there civilizations to place.
    w.game.civs.clear();
    // The fixture built its window before these changes, so a new one has to lay out the palette
    // from the reduced data.
    ed = std::make_unique<editor_window>(screen(), &w.data, &w.resources, "test");
    const std::vector<rect> got = palette_areas();
    // Four named terrains, two resources with images, the river, three brushes and the
    // protect-coasts button.
    ASSERT_EQ(4u + 2u + 1u + 3u + 1u, got.size());
    EXPECT_TRUE(same(rect(10, 112, 32, 32), got[3]));
    // The second terrain row starts at 112 and ends at 144; one empty row of 32 gives 176.
    EXPECT_EQ(112 + 64, ed->resource_top);
    EXPECT_TRUE(same(rect(10, 176, 32, 32), got[4])); // fish
    EXPECT_TRUE(same(rect(42, 176, 32, 32), got[5])); // gold, where wheat would be
    // The resource row ends at 176 + 32 = 208, and the usual 64 pixel gap follows, as if wheat
    // still had its button.
    EXPECT_EQ(208 + 64, ed->river_top);
    // No "Start positions" button, but its rows are kept.
    EXPECT_TRUE(same(rect(10, ed->brush_top + 128, 100, 32), got.back()));
    // The frame of a chosen resource lies on its own button.
    press(42 + 4, 176 + 4);
    // The button is in the second slot but stands for id 3, so the value must come from the
    // resource and not from the slot.
    ASSERT_EQ(gold, ed->tool_value);
    ed->draw();
    EXPECT_EQ(white, pixel(42, 176));
    EXPECT_EQ(white, pixel(42 + 31, 176 + 31));
    // This is the far corner of the third slot, where a frame placed by id instead of by button
    // would end.
    EXPECT_NE(white, pixel(74 + 31, 176 + 31));
}

TEST_F(editor_window_test, frames_mark_the_selected_tool_value_and_brush) {
    // Samples two opposite corners and the middles of the top and left edges of a 32 pixel high
    // button. For the 100 wide one at (10, 496) the far corner is (109, 527).
    auto framed = [](int x, int y, int w) {
        return pixel(x, y) == white && pixel(x + w - 1, y + 31) == white &&
               pixel(x + w / 2, y) == white && pixel(x, y + 16) == white;
    };
    ed->draw();
    EXPECT_TRUE(framed(74, 80, 32)) << "third terrain";
    // The middle still shows the terrain colour, so the frame is an outline and not a filled
    // square.
    EXPECT_EQ(terrain_color(grass), pixel(74 + 16, 80 + 16));
    EXPECT_FALSE(framed(42, 80, 32));
    EXPECT_TRUE(framed(10, 368, 32)) << "1x1 brush";
    EXPECT_FALSE(framed(10, 496, 100));

    // Each press changes a different part of the state: tool, brush and coast protection are
    // framed independently, while choosing a resource takes the frame off the terrain.
    press(74 + 4, 208 + 4); // gold, id 3
    press(42 + 4, 368 + 4); // 3x3
    press(10 + 4, 496 + 4); // protect coasts
    ed->draw();
    EXPECT_EQ(tool_resource, ed->tool);
    EXPECT_EQ(gold, ed->tool_value);
    EXPECT_FALSE(framed(74, 80, 32));
    EXPECT_TRUE(framed(74, 208, 32));
    EXPECT_TRUE(framed(42, 368, 32));
    EXPECT_TRUE(framed(10, 496, 100));

    press(10 + 4, 304 + 4);
    ed->draw();
    EXPECT_EQ(tool_river, ed->tool);
    EXPECT_TRUE(framed(10, 304, 32));
    EXPECT_FALSE(framed(74, 208, 32));

    // Calling the window directly skips the dialog that a press on the start button opens.
    ed->choose_start_civ(1);
    ed->draw();
    EXPECT_TRUE(framed(10, 432, 100));
}

TEST_F(editor_window_test, palette_reacts_on_the_press_with_any_button) {
    press(42 + 2, 112 + 2, SDL_BUTTON_RIGHT); // fifth terrain, mountains
    EXPECT_EQ(tool_terrain, ed->tool);
    EXPECT_EQ(mountains, ed->tool_value);
    // The release lies on the third terrain's button, so a palette acting on releases would switch
    // to grass here.
    release(74 + 2, 80 + 2); // a release elsewhere changes nothing
    EXPECT_EQ(mountains, ed->tool_value);
    press(74 + 2, 368 + 2);
    EXPECT_EQ(5, ed->brush_size);
    EXPECT_EQ(tool_terrain, ed->tool); // the tool stays
    // Two presses toggle the option on and off again.
    press(10 + 2, 496 + 2);
    press(10 + 2, 496 + 2);
    EXPECT_FALSE(ed->protect_coasts);
    press(60, 30);   // the minimap: nothing
    press(120, 700); // empty sidebar: nothing
    EXPECT_EQ(mountains, ed->tool_value);
    EXPECT_EQ(nullptr, front_dialog());
    // Comes last because it opens a dialog, which would then stand in front of the window for
    // later events.
    press(10 + 2, 432 + 2);
    EXPECT_NE(nullptr, dynamic_cast<widget_window*>(front_dialog()));
}

TEST_F(editor_window_test, shortcuts_need_ctrl_except_quit) {
    enum opens { nothing, save, new_map, load, quit };
    struct case_ {
        int sym;
        SDLMod mod;
        opens what;
    } cases[] = {
        {SDLK_s, KMOD_LCTRL, save},     {SDLK_s, KMOD_RCTRL, save},
        {SDLK_s, KMOD_NONE, nothing},   {SDLK_s, KMOD_LSHIFT, nothing},
        {SDLK_n, KMOD_LCTRL, new_map},  {SDLK_n, KMOD_NONE, nothing},
        {SDLK_l, KMOD_RCTRL, load},     {SDLK_l, KMOD_NONE, nothing},
        {SDLK_q, KMOD_NONE, quit},      {SDLK_q, KMOD_LCTRL, quit},
        {SDLK_ESCAPE, KMOD_NONE, quit}, {SDLK_ESCAPE, KMOD_LALT, quit},
        {SDLK_x, KMOD_LCTRL, nothing},
    };
    for (const case_& c : cases) {
        // A fresh window per case, since the dialog opened by the previous key would still be in
        // front.
        ed = std::make_unique<editor_window>(screen(), &w.data, &w.resources, "test");
        key(c.sym, c.mod);
        window* d = front_dialog();
        const std::string what =
            std::string(SDL_GetKeyName(SDLKey(c.sym))) + " mod " + std::to_string(int(c.mod));
        if (c.what == nothing) {
            EXPECT_EQ(nullptr, d) << what;
            continue;
        }
        ASSERT_NE(nullptr, d) << what;
        if (c.what == save) {
            EXPECT_NE(nullptr, dynamic_cast<save_prompt_window*>(d)) << what;
            continue;
        }
        const widget_window* ww = dynamic_cast<widget_window*>(d);
        ASSERT_NE(nullptr, ww) << what;
        // Indexed by the opens enum, so both must keep the same order. The new-map, load and quit
        // dialogs are all widget windows and are told apart by height: 100, 768 - 200 = 568 and
        // 40. The first two entries are unused, as those cases have already continued.
        const int height[] = {0, 0, 100, 768 - 200, 40};
        EXPECT_EQ(height[c.what], ww->area.h) << what;
    }
}

TEST_F(editor_window_test, a_drag_paints_each_newly_entered_tile_once) {
    fill(desert);
    press(tile_px(10), tile_py(10));
    EXPECT_EQ(grass, m().get_terrain(10, 10));
    // A marker written behind the tool's back: a second paint of the same tile would turn it back
    // to grass.
    m().set_terrain(10, 10, hills);
    // The centre is at 16, so the pointer moves to (21, 19) inside the 32 pixel tile.
    move_to(tile_px(10) + 5, tile_py(10) + 3); // same tile: not painted again
    EXPECT_EQ(hills, m().get_terrain(10, 10));
    move_to(tile_px(11), tile_py(10));
    EXPECT_EQ(grass, m().get_terrain(11, 10));
    // Only leaving and coming back counts as entering: the hills marker is now painted over.
    move_to(tile_px(10), tile_py(10)); // entered anew
    EXPECT_EQ(grass, m().get_terrain(10, 10));
    release(tile_px(10), tile_py(10));
    move_to(tile_px(12), tile_py(10), 0); // no button held
    EXPECT_EQ(desert, m().get_terrain(12, 10));
}

TEST_F(editor_window_test, a_drag_that_leaves_the_map_stops_painting_until_the_next_press) {
    fill(desert);
    press(tile_px(0), tile_py(5));
    EXPECT_EQ(grass, m().get_terrain(0, 5));
    move_to(60, tile_py(5)); // over the sidebar
    // The value -1 means that no tile is being tracked; pixel 60 lies in the 128 pixel wide
    // sidebar.
    EXPECT_EQ(-1, ed->mouse_down_x);
    // The button mask still says left is held, yet without a tracked tile the motion paints
    // nothing.
    move_to(tile_px(2), tile_py(5)); // back on the map, button still held
    EXPECT_EQ(desert, m().get_terrain(2, 5));
    // A new press starts tracking again, even without a release in between.
    press(tile_px(3), tile_py(5));
    move_to(tile_px(4), tile_py(5));
    EXPECT_EQ(grass, m().get_terrain(4, 5));
}

TEST_F(editor_window_test, right_button_erases_and_the_middle_one_paints) {
    fill(grass);
    for (int x = 10; x <= 13; ++x)
        m().set_river(x, 10, true);
    ed->select_river();
    press(tile_px(10), tile_py(10), SDL_BUTTON_RIGHT);
    EXPECT_FALSE(m().has_river(10, 10));
    // The held mask names the right button, so the drag goes on erasing; tile 13 is not entered
    // and keeps its river as a control.
    move_to(tile_px(11), tile_py(10), SDL_BUTTON(SDL_BUTTON_RIGHT));
    move_to(tile_px(12), tile_py(10), SDL_BUTTON(SDL_BUTTON_RIGHT));
    EXPECT_FALSE(m().has_river(11, 10));
    EXPECT_FALSE(m().has_river(12, 10));
    EXPECT_TRUE(m().has_river(13, 10));
    release(tile_px(12), tile_py(10), SDL_BUTTON_RIGHT);

    // A middle press picks the terrain under it and paints nothing; a drag
    // with the middle button then paints with what it picked.
    m().set_terrain(21, 20, desert);
    press(tile_px(20), tile_py(20), SDL_BUTTON_MIDDLE);
    EXPECT_FALSE(m().has_river(20, 20));
    EXPECT_EQ(tool_terrain, ed->tool);
    EXPECT_EQ(grass, ed->tool_value);
    // The tile was set to desert beforehand, so the picked grass is visible as a change.
    move_to(tile_px(21), tile_py(20), SDL_BUTTON(SDL_BUTTON_MIDDLE));
    EXPECT_EQ(grass, m().get_terrain(21, 20));
    release(tile_px(21), tile_py(20), SDL_BUTTON_MIDDLE);

    // Desert differs from the grass on the map, so the check below would notice both painting and
    // erasing.
    ed->select_terrain(desert);
    press(tile_px(30), tile_py(30), SDL_BUTTON_RIGHT); // the terrain tool erases nothing
    EXPECT_EQ(grass, m().get_terrain(30, 30));
}

TEST_F(editor_window_test, start_positions_are_placed_by_presses_only) {
    fill(grass);
    ed->choose_start_civ(1);
    click_tile(10, 10);
    EXPECT_EQ(1, m().start_position_owner(10, 10));
    press(tile_px(20), tile_py(20));
    // The press has put civilization 1 on tile 20; if drags placed starts, tile 21 would get an
    // owner.
    move_to(tile_px(21), tile_py(20)); // a drag places nothing
    EXPECT_EQ(1, m().start_position_owner(20, 20));
    EXPECT_EQ(-1, m().start_position_owner(21, 20));
    release(tile_px(21), tile_py(20));
    click_tile(20, 20); // a second press removes it
    EXPECT_EQ(-1, m().start_position_owner(20, 20));
    click_tile(20, 20);
    // The tile belongs to civilization 1 again, while the tool now stands for 0, and the right
    // button removes only a start of the chosen civilization.
    ed->choose_start_civ(0);
    click_tile(20, 20, SDL_BUTTON_RIGHT); // someone else's: stays
    EXPECT_EQ(1, m().start_position_owner(20, 20));
}

TEST_F(editor_window_test, brush_and_coast_protection_apply_through_presses) {
    fill(grass);
    // The sea tile is a corner of the 3x3 block around (10, 10), which spans 9 to 11 both ways, so
    // the brush covers it and only the protection can spare it.
    m().set_terrain(11, 11, sea);
    ed->select_terrain(hills);
    ed->set_brush_size(3);
    ed->toggle_protect_coasts();
    click_tile(10, 10);
    for (int x = 9; x <= 11; ++x)
        for (int y = 9; y <= 11; ++y)
            EXPECT_EQ(x == 11 && y == 11 ? sea : hills, m().get_terrain(x, y)) << x << "," << y;
    // One column outside the block, which pins the brush's reach.
    EXPECT_EQ(grass, m().get_terrain(12, 10));
}

TEST_F(editor_window_test, scrolling_wraps_on_wrapping_maps_and_stops_at_the_edges_otherwise) {
    key(SDLK_LEFT);
    EXPECT_EQ(79, ed->view_x);
    // The first step returns over the seam from 79 to 0, the second reaches 1.
    key(SDLK_RIGHT);
    key(SDLK_RIGHT);
    EXPECT_EQ(1, ed->view_x);
    key(SDLK_UP); // rows do not wrap
    EXPECT_EQ(0, ed->view_y);

    m().set_x_wrap(false);
    ed->view_x = 0;
    key(SDLK_LEFT);
    EXPECT_EQ(0, ed->view_x);
    // The map area shows 28 columns: the last column can be brought into view.
    for (int i = 0; i < 100; ++i)
        key(SDLK_RIGHT);
    // The sidebar leaves 1024 - 128 = 896 pixels, or 28 columns, so the view stops at 52. A
    // hundred key presses are more than the way there, which makes the stop itself visible.
    EXPECT_EQ(80 - 28, ed->view_x);
    for (int i = 0; i < 100; ++i)
        key(SDLK_DOWN);
    // The screen height of 768 shows 24 rows, so the last start row is 36.
    EXPECT_EQ(60 - 24, ed->view_y);

    // With row wrapping on, the same key that stopped at row 0 earlier goes to the last row.
    m().set_y_wrap(true);
    ed->view_y = 0;
    key(SDLK_UP);
    EXPECT_EQ(59, ed->view_y);
}

TEST(editor_window_small_map, a_map_shorter_than_the_view_never_scrolls_down) {
    // Twenty rows are fewer than the 24 shown, so rows minus visible rows is -4, and the limit has
    // to be held at 0. The world is declared before the window that borrows it.
    test_world w(80, 20);
    editor_window ed(screen(), &w.data, &w.resources, "test");
    for (int i = 0; i < 5; ++i)
        ed.dispatch_input(key_event(SDLK_DOWN));
    EXPECT_EQ(0, ed.view_y);
}

TEST_F(editor_window_test, the_tracked_tile_follows_the_view_and_ignores_the_sidebar) {
    ed->view_x = 75;
    press(tile_px(78), tile_py(3));
    EXPECT_EQ(78, ed->mouse_down_x);
    // Column 82 is seven tiles into the view that starts at 75; on the 80 wide map it is tracked
    // as 82 - 80 = 2.
    move_to(tile_px(82), tile_py(3)); // across the seam
    EXPECT_EQ(2, ed->mouse_down_x);
    // The release is over the sidebar and still ends the tracking.
    release(0, 0);
    EXPECT_EQ(-1, ed->mouse_down_x);
    // Pixel 127 is the sidebar's last column. A press there tracks nothing, and the following
    // motion onto the map must not start a drag.
    press(127, 100);
    EXPECT_EQ(-1, ed->mouse_down_x);
    move_to(tile_px(80), 100);
    EXPECT_EQ(-1, ed->mouse_down_x);
}

TEST_F(editor_window_test, minimap_outlines_the_visible_columns_also_across_the_seam) {
    fill(grass);
    // The 80 by 60 map keeps its proportions: 85 by 64 pixels from column 21
    // of the sidebar's 128; column mx lies under minimap pixel j when
    // mx = 80 j / 85.
    const SDL_Rect mini = ed->minimap_area();
    ASSERT_EQ(21, mini.x);
    ASSERT_EQ(85, mini.w);
    ASSERT_EQ(64, mini.h);
    // Finds the first pixel of a map column by rounding mx * 85 / 80 up. Column 27 gives (2295 +
    // 79) / 80 = 29, and back again 80 * 29 / 85 = 27.
    auto column_pixel = [](int mx) { return 21 + (mx * 85 + 79) / 80; };
    const int row_10 = 11; // 60 * 11 / 64 = 10
    ed->view_x = 0;
    ed->draw();
    EXPECT_EQ(white, pixel(column_pixel(0), row_10));
    // The view covers columns 0 to 27, so 27 carries the right edge and 28 is already outside.
    EXPECT_EQ(white, pixel(column_pixel(27), row_10));
    EXPECT_EQ(color(0, 0, 0), pixel(column_pixel(26), row_10)); // the black line inside
    EXPECT_EQ(terrain_color(grass), pixel(column_pixel(25), row_10));
    EXPECT_EQ(terrain_color(grass), pixel(column_pixel(28), row_10));
    EXPECT_EQ(white, pixel(column_pixel(13), 0));
    // Pixel row 25 maps to 60 * 25 / 64 = 23, the last of the 24 visible rows.
    EXPECT_EQ(white, pixel(column_pixel(13), 25));                // row 23
    EXPECT_EQ(terrain_color(grass), pixel(column_pixel(13), 26)); // row 24

    ed->view_x = 70; // columns 70 .. 79 and 0 .. 17
    ed->draw();
    EXPECT_EQ(white, pixel(column_pixel(70), row_10));
    EXPECT_EQ(white, pixel(column_pixel(17), row_10));
    // Column 16 covers two pixels, 38 and 39. The one read here is 38, which is not next to the
    // white edge at 40, so terrain shows instead of the inner black line.
    EXPECT_EQ(terrain_color(grass), pixel(column_pixel(16), row_10));
    // Column 79 is visible but in the middle of the view, so no vertical edge may appear at the
    // seam; the top edge, checked next, does run through it.
    EXPECT_EQ(terrain_color(grass), pixel(column_pixel(79), row_10));
    EXPECT_EQ(white, pixel(column_pixel(79), 0));
    EXPECT_EQ(white, pixel(column_pixel(5), 0));
    // Columns 18 to 69 are out of view, so the top line must be missing there.
    EXPECT_EQ(terrain_color(grass), pixel(column_pixel(40), 0));
    EXPECT_EQ(terrain_color(grass), pixel(column_pixel(18), 0));
}

namespace {

// Writes a change's before value back: the tile's terrain, resource or
// river, or the start position the change moved.
void revert(map& m, const map_change& c) {
    switch (c.kind) {
    case change_terrain:
        m.set_terrain(c.x, c.y, c.before);
        break;
    case change_resource:
        m.set_resource(c.x, c.y, c.before);
        break;
    case change_river:
        m.set_river(c.x, c.y, c.before != 0);
        break;
    case change_start_position:
        // After names the civilization that got the tile and before the one that had it, with -1
        // for none. Undoing -1 to 1 only removes civilization 1's start; undoing 1 to -1 only sets
        // it at (x, y) again.
        if (c.after != -1)
            m.remove_civ_start_position(c.after);
        if (c.before != -1)
            m.set_civ_start_position(coord(c.x, c.y), c.before);
        break;
    case change_class_cache:
        // For this kind x is an index into the cache, not a map column.
        m.resconf.class_cache[c.x] = c.before;
        break;
    }
}

// Every value the tools can change, tile by tile.
struct map_values {
    std::vector<int> terrain, resource, river;
    std::map<int, coord> starts;
    // The starts are copied and the tiles are read in a fixed order, so a snapshot stays as it was
    // while the map changes, and two snapshots compare position by position.
    explicit map_values(const map& m) : starts(m.get_start_positions()) {
        for (int x = 0; x < m.size_x(); ++x)
            for (int y = 0; y < m.size_y(); ++y) {
                terrain.push_back(m.get_terrain(x, y));
                resource.push_back(m.get_resource(x, y));
                river.push_back(m.has_river(x, y));
            }
    }
    bool operator==(const map_values& o) const {
        return terrain == o.terrain && resource == o.resource && river == o.river &&
               starts == o.starts;
    }
};

} // namespace

TEST_F(editor_window_test, every_change_of_the_tools_reaches_the_sink_completely) {
    // Land on the ocean of a new map: coasts turn to sea, a resource the new
    // terrain may not carry and a river under painted water go; rivers,
    // resources and start positions move too. Undoing what the sink got,
    // newest first, gives back the map as it was.
    m().set_terrain(20, 20, grass);
    m().set_resource(20, 20, wheat);
    m().set_river(20, 21, true);
    m().set_terrain(20, 21, grass);
    m().set_terrain(24, 24, desert);
    m().set_civ_start_position(coord(30, 30), 1);
    // Snapshot and listener come after the set-up, so got holds the tools' changes alone and
    // undoing them must lead back to exactly this state.
    const map_values before(m());
    std::vector<map_changes> got;
    ed->document.listen([&](const change_note& n) { got.push_back(n.tiles); });

    ed->select_terrain(hills);
    ed->set_brush_size(3);
    press(tile_px(20), tile_py(20));
    // The 3x3 brush covered columns 19 to 21 at the press and now covers 20 to 22, so the two
    // change lists follow one another and overlap.
    move_to(tile_px(21), tile_py(20));
    release(tile_px(21), tile_py(20));
    ed->select_terrain(sea);
    ed->set_brush_size(1);
    click_tile(20, 21);
    ed->select_river();
    click_tile(22, 20);
    ed->select_resource(gold);
    click_tile(21, 21);
    ed->choose_start_civ(1);
    click_tile(24, 24);
    // Civilization 1 starts at (24, 24), not here, so there is nothing to erase and the sink must
    // not be called.
    const map_changes returned = ed->apply_tool(20, 20, true); // erasing with the start tool
    EXPECT_TRUE(returned.empty());
    const std::size_t uses = got.size();
    // The press, the drag step and the four clicks with sea, river, gold and start; releases and
    // the empty erase add none.
    EXPECT_EQ(6u, uses); // each tool use that changed something, once

    EXPECT_EQ(sea, m().get_terrain(20, 21));
    EXPECT_FALSE(m().has_river(20, 21));
    EXPECT_EQ(0, m().get_resource(20, 20));
    // This tile lies diagonally next to the first brush block, which begins at 19, so it changed
    // as a coast without being painted.
    EXPECT_EQ(sea, m().get_terrain(18, 18));
    EXPECT_EQ(1, m().start_position_owner(24, 24));
    // Both loops run backwards, over the uses and within each use, because a tile changed twice
    // has its oldest value in its earliest change.
    for (auto it = got.rbegin(); it != got.rend(); ++it)
        for (auto c = it->rbegin(); c != it->rend(); ++c)
            revert(m(), *c);
    EXPECT_TRUE(before == map_values(m()));
}

TEST_F(editor_window_test, the_minimap_keeps_the_maps_proportions_in_the_middle_of_its_box) {
    struct case_ {
        int w, h;
        SDL_Rect area;
    } cases[] = {
        {80, 60, {21, 0, 85, 64}},   {1024, 1024, {32, 0, 64, 64}}, {128, 64, {0, 0, 128, 64}},
        {1024, 40, {0, 29, 128, 5}}, {40, 1024, {63, 0, 2, 64}},    {40, 1023, {63, 0, 2, 64}},
        {1000, 41, {0, 29, 128, 5}},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        ed->document.new_map(c.w, c.h, true);
        const SDL_Rect a = ed->minimap_area();
        EXPECT_EQ(c.area.x, a.x);
        EXPECT_EQ(c.area.y, a.y);
        EXPECT_EQ(c.area.w, a.w);
        EXPECT_EQ(c.area.h, a.h);
        // A press on its middle centres the view on the map's middle.
        press(a.x + a.w / 2, a.y + a.h / 2);
        release(a.x + a.w / 2, a.y + a.h / 2);
        // One minimap pixel stands for about c.w / a.w columns, so a press cannot aim more finely:
        // the tolerance is 17 columns for the 1024 square map and 1 for the 80 wide one.
        EXPECT_NEAR(c.w / 2, ed->view_x + ed->visible_cols() / 2, 1 + c.w / a.w);
    }
}

TEST_F(editor_window_test, a_line_under_the_minimap_says_what_the_right_button_does) {
    // Each entry pairs the action that selects a tool with the line expected for it.
    const std::pair<std::function<void()>, std::string> tools[] = {
        {[this] { ed->select_terrain(grass); }, "Right: no effect"},
        {[this] { ed->select_resource(1); }, "Right: erase Fish"},
        {[this] { ed->select_river(); }, "Right: erase river"},
        {[this] { ed->choose_start_civ(1); }, "Right: erase its start"},
    };
    for (const auto& t : tools) {
        t.first();
        EXPECT_EQ(t.second, right_button_hint(m(), ed->tool, ed->tool_value));
        ed->draw();
        int ink = 0;
        // The band from 64 to 79 lies between the minimap's box and the first palette row at 80,
        // so neither the minimap outline nor a button frame adds to the count. More than ten white
        // pixels show that text was drawn without fixing the shape of the letters.
        for (int y = 64; y < 80; ++y)
            for (int x = 0; x < 128; ++x)
                ink += pixel(x, y) == white;
        EXPECT_GT(ink, 10) << t.second;
    }
    // An unknown tool gives an empty line, and a resource id outside the small world's 1 to 3
    // falls back to a general wording instead of a name.
    EXPECT_EQ("", right_button_hint(m(), 99, 0));
    EXPECT_EQ("Right: erase resource", right_button_hint(m(), tool_resource, 77));
}
