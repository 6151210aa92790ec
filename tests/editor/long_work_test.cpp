// Long editor work behind the progress window: the checker (Ctrl+K, and N before any check),
// which does not count its steps, and loading a map file, each done on the worker thread and taken
// on the main one.
#include "editor/check_dialog.hpp"
#include "editor_fixture.hpp"
#include "gui/progress_window.hpp"
#include "persist/map_files.hpp"
#include "test_support.hpp"
#include "world/map_transform.hpp"

#include <SDL.h>
#include <sys/stat.h>

using namespace editor_test;

namespace {

class long_work : public editor_fixture {
protected:
    long_work() { ed->progress_delay_ms = 0; }
    progress_window* progress() const { return dynamic_cast<progress_window*>(front_dialog()); }
    void finish_work() {
        for (int i = 0; i < 12000 && ed->working(); ++i) {
            ed->tick(SDL_GetTicks());
            SDL_Delay(5);
        }
        ASSERT_FALSE(ed->working());
    }
};

} // namespace

TEST_F(long_work, the_check_runs_behind_a_sweeping_bar_and_then_opens_its_dialog) {
    m().set_terrain(10, 10, grass);
    key(SDLK_k, KMOD_LCTRL);
    ASSERT_NE(nullptr, progress());
    EXPECT_EQ("Working", progress()->status());
    EXPECT_EQ(0, ed->draw_stack());
    finish_work();
    EXPECT_NE(nullptr, dynamic_cast<check_window*>(front_dialog()));
}

// N before any check runs the checker behind the progress window too, then shows the first
// problem without a dialog.
TEST_F(long_work, n_without_a_check_checks_behind_the_progress_window) {
    m().set_river(30, 20, true);
    m().set_river(60, 40, true);
    key(SDLK_n, KMOD_NONE, 'n');
    ASSERT_NE(nullptr, progress());
    EXPECT_TRUE(ed->checked.problems.empty()) << "the problems come when the check has ended";
    finish_work();
    EXPECT_EQ(nullptr, front_dialog());
    ASSERT_FALSE(ed->checked.problems.empty());
    EXPECT_EQ(0, ed->checked.current);
    EXPECT_EQ(ed->checked.problems[0].tile, ed->checked.mark);
    EXPECT_EQ(0u, ed->notice.text().find("Problem 1 of ")) << ed->notice.text();
    key(SDLK_n, KMOD_NONE, 'n'); // the next one at once, from the same check
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(1, ed->checked.current);
    EXPECT_EQ(ed->checked.problems[1].tile, ed->checked.mark);
}

TEST_F(long_work, a_map_loads_on_the_worker_and_a_broken_file_leaves_the_map_as_it_was) {
    tess_test::scratch_dir dir(true);
    map wide(100, 50, terrain_table(), resource_table());
    wide.set_terrain(3, 4, hills);
    ASSERT_TRUE(save_map("wide", "test", wide));
    click_tile(10, 10);
    ed->load_map_now("saves/wide.map");
    ASSERT_NE(nullptr, progress());
    EXPECT_EQ(std::string::npos, progress()->status().find("Escape"));
    EXPECT_EQ(80, m().size_x()); // nothing changes until the work has ended
    finish_work();
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(100, m().size_x());
    EXPECT_EQ(hills, m().get_terrain(3, 4));
    EXPECT_EQ("wide", ed->map_name);
    EXPECT_FALSE(ed->history.can_undo());
    EXPECT_FALSE(ed->document.modified());

    dir.write("saves/broken.map", "not a map");
    tess_test::captured_stream err;
    ed->load_map_now("saves/broken.map");
    finish_work();
    err.release();
    EXPECT_EQ(0u, ed->notice.text().rfind("Could not load broken.map: ", 0)) << ed->notice.text();
    EXPECT_EQ(100, m().size_x());
    EXPECT_EQ("wide", ed->map_name);
}

// A save written behind the progress window: the name and the saved mark come when the file
// is there; a failure opens the prompt again with the reason; what waited for the save (the
// quit after "Save" in the unsaved-changes question) runs after it.
TEST_F(long_work, a_save_behind_the_progress_window_marks_the_map_saved_only_when_written) {
    tess_test::scratch_dir dir(true);
    click_tile(10, 10);
    key(SDLK_s, KMOD_LCTRL);
    type_text("later");
    key(SDLK_RETURN, KMOD_NONE, 13);
    ASSERT_NE(nullptr, progress());
    EXPECT_TRUE(ed->document.modified());
    finish_work();
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ("later", ed->map_name);
    EXPECT_FALSE(ed->document.modified());
    map read;
    ASSERT_TRUE(load_map("saves/later.map", read));
    EXPECT_EQ(m().get_terrain(10, 10), read.get_terrain(10, 10));

    ASSERT_EQ(0, mkdir("saves/stuck.map", 0755)); // a folder where the file should go
    click_tile(20, 10);
    key(SDLK_s, KMOD_LCTRL);
    backspace(10);
    type_text("stuck");
    key(SDLK_RETURN, KMOD_NONE, 13);
    ASSERT_NE(nullptr, progress());
    tess_test::captured_stream err;
    finish_work();
    err.release();
    ASSERT_NE(nullptr, prompt());
    EXPECT_EQ("stuck", prompt()->entry.text);
    EXPECT_FALSE(prompt()->error().empty());
    EXPECT_EQ("later", ed->map_name);
    EXPECT_TRUE(ed->document.modified());
    key(SDLK_ESCAPE);

    key(SDLK_q);
    key(SDLK_s); // "Save" in the unsaved-changes question, then the prompt
    backspace(10);
    type_text("last");
    key(SDLK_RETURN, KMOD_NONE, 13);
    EXPECT_FALSE(ed->quit_requested);
    finish_work();
    EXPECT_TRUE(ed->quit_requested);
    EXPECT_TRUE(tess_test::file_exists("saves/last.map"));
}

// A layer made again behind the progress window: worked out on a copy, written as one step.
TEST_F(long_work, a_generated_layer_arrives_as_one_step_when_the_work_ends) {
    for (int x = 0; x < 80; ++x)
        for (int y = 10; y < 50; ++y)
            m().set_terrain(x, y, grass);
    const map before = m();
    key(SDLK_g, KMOD_LCTRL);
    click_widget("Start positions");
    ASSERT_NE(nullptr, progress());
    EXPECT_TRUE(m().get_start_positions().empty());
    finish_work();
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(2u, m().get_start_positions().size());
    EXPECT_TRUE(ed->undo());
    EXPECT_TRUE(same_edited_layers(before, m()));
    EXPECT_FALSE(ed->history.can_undo());
}

// A transform behind the progress window replaces the map only when it has ended, as one
// step; one refused after the window showed says why in the notice and changes nothing.
TEST_F(long_work, a_transform_arrives_as_one_step_and_a_late_refusal_is_a_notice) {
    m().set_terrain(0, 0, hills);
    map_transform flip;
    flip.kind = transform_flip_x;
    EXPECT_EQ("", ed->transform_whole_map(flip));
    ASSERT_NE(nullptr, progress());
    EXPECT_EQ(hills, m().get_terrain(0, 0)); // nothing changes until the work has ended
    finish_work();
    EXPECT_EQ(hills, m().get_terrain(79, 0));
    ASSERT_TRUE(ed->undo());
    EXPECT_EQ(hills, m().get_terrain(0, 0));

    map_transform tiny;
    tiny.kind = transform_resize;
    tiny.x = 10;
    tiny.y = 10;
    EXPECT_EQ("", ed->transform_whole_map(tiny));
    finish_work();
    EXPECT_EQ(80, m().size_x());
    EXPECT_NE(std::string::npos, ed->notice.text().find("Cannot resize")) << ed->notice.text();
}
