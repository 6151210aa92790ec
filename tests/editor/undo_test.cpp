// Undo and redo through the editor window with injected events: one step per
// press-to-release for every tool, coasts, resources, rivers and start
// positions restored, the redo branch, the history budget, the modified state
// in the caption, and the map redrawn after an undo.
#include "editor_fixture.hpp"
#include "persist/map_files.hpp"
#include "test_support.hpp"

#include <functional>

using namespace editor_test;

namespace {

// Palette centres (the layout of the small world, see editor_window_test).
int terrain_button_x(int t) {
    // Three buttons to a row, 32 pixels apart, aimed at the middle: terrain 4 is in column 1, so x
    // = 10 + 32 + 16 = 58.
    return 10 + (t % 3) * 32 + 16;
}
int terrain_button_y(int t) {
    // The row is the whole part of t / 3: terrain 4 is in row 1, so y = 80 + 32 + 16 = 128.
    return 80 + (t / 3) * 32 + 16;
}
int resource_button_x(int id) {
    // Resource ids count from 1, as 0 means no resource, so id 1 has the first button at x = 26.
    return 10 + (id - 1) * 32 + 16;
}
const int resource_button_y = 208 + 16;
const int river_button_x = 26, river_button_y = 304 + 16;
int brush_button_x(int size) {
    // Whole-number division turns the sizes 1, 3 and 5 into places 0, 1 and 2, so x is 26, 58 or
    // 90.
    return 10 + (size / 2) * 32 + 16;
}
const int brush_button_y = 368 + 16;

class undo_test : public editor_fixture {
protected:
    void click(int px, int py) {
        press(px, py);
        release(px, py);
    }
    // A press on tile (x0, y), a drag along the row to x1, a release.
    void stroke(int x0, int x1, int y, Uint8 which = SDL_BUTTON_LEFT) {
        // Each tile on the way gets its own motion event, so the result does not depend on how
        // gaps are filled. With x0 equal to x1 it is a plain click. SDL_BUTTON turns the button
        // number into the mask that motion events carry: the right button, 3, becomes 4.
        press(tile_px(x0), tile_py(y), which);
        for (int x = x0 + 1; x <= x1; ++x)
            move_to(tile_px(x), tile_py(y), SDL_BUTTON(which));
        release(tile_px(x1), tile_py(y), which);
    }
    void ctrl_z() { key(SDLK_z, KMOD_LCTRL); }
    // The right Ctrl here and the left one for Ctrl+Z, so that both keys are exercised.
    void ctrl_y() { key(SDLK_y, KMOD_RCTRL); }
    void ctrl_shift_z() { key(SDLK_z, SDLMod(KMOD_LCTRL | KMOD_LSHIFT)); }
    // Land where resources, rivers and start positions can go.
    void grass_field() {
        for (int x = 0; x < 30; ++x)
            for (int y = 0; y < 20; ++y)
                m().set_terrain(x, y, grass);
    }
};

} // namespace

TEST_F(undo_test, every_tool_stroke_is_one_step_that_undoes_and_redoes) {
    struct case_ {
        const char* what;
        // Sets layers directly on the map, past the history, so none of this counts as a step.
        std::function<void()> prepare; // the map before, and the tool
        int x0, x1, y;
        Uint8 which;
    } cases[] = {
        {"terrain 5x5",
         [this] {
             click(terrain_button_x(hills), terrain_button_y(hills));
             click(brush_button_x(5), brush_button_y);
         },
         10, 16, 22, SDL_BUTTON_LEFT},
        {"resource", [this] { click(resource_button_x(wheat), resource_button_y); }, 2, 9, 3,
         SDL_BUTTON_LEFT},
        {"resource erased",
         [this] {
             // Wheat on columns 2, 4, 6 and 8 only, so the erasing stroke from 1 to 9 also crosses
             // tiles with nothing to erase.
             for (int x = 2; x < 10; x += 2)
                 m().set_resource(x, 4, wheat);
             click(resource_button_x(wheat), resource_button_y);
         },
         1, 9, 4, SDL_BUTTON_RIGHT},
        {"river", [this] { click(river_button_x, river_button_y); }, 3, 12, 5, SDL_BUTTON_LEFT},
        {"river erased",
         [this] {
             // Rivers on columns 3 to 11, of which the stroke erases 5 to 8; the ends have to
             // stay.
             for (int x = 3; x < 12; ++x)
                 m().set_river(x, 6, true);
             click(river_button_x, river_button_y);
         },
         5, 8, 6, SDL_BUTTON_RIGHT},
        {"start position",
         [this] {
             // Blueland already has a start, so the click at (12, 12) moves it and undo must bring
             // back (2, 2).
             m().set_civ_start_position(coord(2, 2), 1);
             ed->open_start_positions();
             click_widget("Blueland");
         },
         12, 12, 12, SDL_BUTTON_LEFT},
    };
    for (const case_& c : cases) {
        grass_field();
        c.prepare();
        // Counted after the preparation, and relative, because all cases share one history.
        const std::size_t steps = ed->history.undo_steps();
        const map before = m();
        stroke(c.x0, c.x1, c.y, c.which);
        const map after = m();
        // Guards the rest: a stroke that changed nothing would undo and redo without a fault.
        EXPECT_FALSE(same_edited_layers(before, after)) << c.what;
        EXPECT_EQ(steps + 1, ed->history.undo_steps()) << c.what;

        ctrl_z();
        EXPECT_TRUE(same_edited_layers(before, m())) << c.what;
        ctrl_y();
        EXPECT_TRUE(same_edited_layers(after, m())) << c.what;
        // Undone again so that Ctrl+Shift+Z, the second way to redo, has a step to bring back.
        ctrl_z();
        ctrl_shift_z();
        EXPECT_TRUE(same_edited_layers(after, m())) << c.what;
        key(SDLK_z); // without Ctrl: nothing
        key(SDLK_y, KMOD_LSHIFT);
        EXPECT_TRUE(same_edited_layers(after, m())) << c.what;
    }
}

TEST_F(undo_test, coasts_and_what_painting_removed_come_back) {
    m().set_terrain(8, 8, grass);
    m().set_resource(8, 8, wheat);
    m().set_terrain(9, 8, grass);
    m().set_river(9, 8, true);
    m().set_terrain(20, 20, sea);
    m().set_resource(20, 20, fish);
    const map before = m();
    click(terrain_button_x(sea), terrain_button_y(sea));
    // Size 3 around (8, 8) covers columns 7 to 9, which takes in both the wheat and the river at
    // (9, 8). The size stays for the desert stroke too.
    click(brush_button_x(3), brush_button_y);
    click_tile(8, 8); // water over the wheat and the river
    EXPECT_EQ(0, m().get_resource(8, 8));
    EXPECT_FALSE(m().has_river(9, 8));
    click(terrain_button_x(desert), terrain_button_y(desert));
    click_tile(20, 20); // land over the fish, ocean around turns into sea
    EXPECT_EQ(0, m().get_resource(20, 20));
    // The desert covers 19 to 21, so (22, 22) touches it only at the corner and still becomes
    // coast.
    EXPECT_EQ(sea, m().get_terrain(22, 22));

    ctrl_z();
    // Only the second stroke is taken back here: the fish returns, and so does the ocean that had
    // turned into coast outside the brush.
    EXPECT_EQ(fish, m().get_resource(20, 20));
    EXPECT_EQ(ocean, m().get_terrain(22, 22));
    EXPECT_EQ(sea, m().get_terrain(20, 20));
    ctrl_z();
    EXPECT_TRUE(same_edited_layers(before, m()));
}

TEST_F(undo_test, presses_that_change_nothing_make_no_step_and_keep_the_redo_branch) {
    grass_field();
    click_tile(5, 5);                   // terrain 2 on grass: nothing changes
    click_tile(5, 5, SDL_BUTTON_RIGHT); // the terrain tool does not erase
    press(26, 96);                      // the palette
    release(26, 96);
    // None of the four presses may leave an empty step, nor mark the map as changed.
    EXPECT_FALSE(ed->history.can_undo());
    EXPECT_FALSE(ed->history.modified());

    click(river_button_x, river_button_y);
    stroke(1, 4, 1);
    stroke(1, 4, 2);
    ctrl_z();
    // The grass ends at row 19, so row 22 is water. A press without effect must keep the undone
    // stroke on row 2 available.
    click_tile(5, 22); // a river on ocean: nothing
    EXPECT_TRUE(ed->history.can_redo());
    stroke(1, 2, 3); // a real edit drops the redo branch
    // With the branch dropped this does nothing; rows 1 and 3 are the two steps left.
    ctrl_y();
    EXPECT_FALSE(m().has_river(1, 2));
    EXPECT_EQ(2u, ed->history.undo_steps());
}

TEST_F(undo_test, a_key_in_the_middle_of_a_drag_ends_the_step) {
    grass_field();
    click(river_button_x, river_button_y);
    press(tile_px(1), tile_py(1));
    move_to(tile_px(2), tile_py(1));
    // The key closes the step while the button is still down, then undoes it as a whole.
    ctrl_z(); // undoes the two tiles so far
    EXPECT_FALSE(m().has_river(1, 1));
    // The button was never released, so the drag goes on into a second step that holds only tile
    // 3.
    move_to(tile_px(3), tile_py(1));
    release(tile_px(3), tile_py(1));
    EXPECT_TRUE(m().has_river(3, 1));
    EXPECT_FALSE(m().has_river(2, 1));
    ctrl_z();
    EXPECT_FALSE(m().has_river(3, 1));
}

TEST_F(undo_test, the_history_keeps_to_its_budget) {
    grass_field();
    // Room for exactly three steps of one tile each, which is what a river click makes.
    ed->document.set_history_budget(3 * edit_history::step_bytes(1));
    click(river_button_x, river_button_y);
    for (int x = 0; x < 6; ++x)
        click_tile(x, 1);
    EXPECT_EQ(3u, ed->history.undo_steps());
    // Six tries, but only the clicks on columns 5, 4 and 3 are still held. The oldest three were
    // dropped, so their rivers on columns 0 to 2 can no longer be undone.
    for (int i = 0; i < 6; ++i)
        ctrl_z();
    EXPECT_TRUE(m().has_river(2, 1));
    EXPECT_FALSE(m().has_river(3, 1));
}

TEST_F(undo_test, the_caption_shows_unsaved_changes_until_undone_to_the_saved_state) {
    tess_test::scratch_dir dir(true);
    // caption() gives the text at once, while the window's own title is brought up to date by
    // tick().
    ed->tick(0);
    EXPECT_EQ("Tessaria Map Editor", ed->caption());
    char* shown = nullptr;
    // SDL hands out its own string, so it is not freed here, and it is asked for again after each
    // tick.
    SDL_WM_GetCaption(&shown, nullptr);
    EXPECT_STREQ("Tessaria Map Editor", shown);
    click_tile(10, 10);
    EXPECT_EQ("Tessaria Map Editor *", ed->caption());
    key(SDLK_s, KMOD_LCTRL);
    type_text("island");
    key(SDLK_RETURN, KMOD_NONE, 13);
    ed->tick(20);
    SDL_WM_GetCaption(&shown, nullptr);
    EXPECT_STREQ("Tessaria Map Editor - island", shown);

    click_tile(20, 10);
    ed->tick(40);
    SDL_WM_GetCaption(&shown, nullptr);
    EXPECT_STREQ("Tessaria Map Editor - island *", shown);
    // Back at the saved step, so the star goes.
    ctrl_z();
    EXPECT_EQ("Tessaria Map Editor - island", ed->caption());
    // One undo past the save: the map now differs from the file, so it counts as changed again
    // until the redo.
    ctrl_z();
    EXPECT_EQ("Tessaria Map Editor - island *", ed->caption());
    ctrl_y();
    EXPECT_FALSE(ed->history.modified());
}

TEST_F(undo_test, after_a_failed_load_or_save_undo_reverts_the_current_map_only) {
    tess_test::scratch_dir dir(true);
    click_tile(10, 10);
    dir.write("saves/broken.map", "not a map");
    tess_test::captured_stream err;
    ed->load_map_now("saves/broken.map");
    // Writing a file below it makes taken.map a directory, so the save to that name has to fail.
    dir.write("saves/taken.map/inside", "a directory where the file should go");
    key(SDLK_s, KMOD_LCTRL);
    type_text("taken");
    key(SDLK_RETURN, KMOD_NONE, 13);
    err.release();
    ASSERT_NE(nullptr, prompt()); // the save failed
    key(SDLK_ESCAPE);
    // A failed save must not move the saved mark.
    EXPECT_TRUE(ed->history.modified());
    // The failed load left the map and its one step in place. Undo also restores (11, 11), a
    // neighbour that the click may have turned into coast.
    ctrl_z();
    EXPECT_EQ(ocean, m().get_terrain(10, 10));
    EXPECT_EQ(ocean, m().get_terrain(11, 11));
    EXPECT_FALSE(ed->history.modified());
}

TEST_F(undo_test, a_new_or_loaded_map_starts_a_fresh_history) {
    tess_test::scratch_dir dir(true);
    // Saved before the first edit, so the map loaded later differs from the edited one.
    ASSERT_TRUE(save_map("other", "test", m()));
    click_tile(10, 10);
    key(SDLK_n, KMOD_LCTRL);
    // The click on the map left unsaved changes, so the question comes before the new map dialog.
    click_widget("Discard");
    click_widget("OK");
    EXPECT_FALSE(ed->history.can_undo());
    click_tile(10, 10);
    ed->load_map_file("./saves/other.map");
    click_widget("Discard");
    EXPECT_EQ("other", ed->map_name);
    EXPECT_FALSE(ed->history.can_undo());
    EXPECT_FALSE(ed->history.modified());
}

TEST_F(undo_test, undoing_a_large_stroke_redraws_every_tile_on_the_next_frame) {
    click(terrain_button_x(desert), terrain_button_y(desert));
    click(brush_button_x(5), brush_button_y);
    // Rows 2, 7, 12 and 17: the 5-wide brush covers two rows on each side, so the four strokes
    // fill rows 0 to 19 and columns 0 to 27 without a gap.
    for (int y = 2; y < 22; y += 5)
        stroke(2, 25, y);
    // The desert has to be on the screen before the undos, or a missed redraw could not show.
    ed->draw_stack();
    EXPECT_EQ(terrain_color(desert), pixel(tile_px(10), tile_py(10)));
    for (int i = 0; i < 4; ++i)
        ctrl_z();
    ed->draw_stack();
    // Four rows more than were painted, so that the coast below the desert is checked as well.
    for (int x = 0; x < 28; ++x)
        for (int y = 0; y < 24; ++y)
            ASSERT_EQ(terrain_color(ocean), pixel(tile_px(x), tile_py(y))) << x << "," << y;
}
