// Long editor work behind the progress window: the checker (Ctrl+K), which does not count its
// steps, and loading a map file, each done on the worker thread and taken on the main one.
#include "editor/check_dialog.hpp"
#include "editor_fixture.hpp"
#include "gui/progress_window.hpp"
#include "persist/map_files.hpp"
#include "test_support.hpp"

#include <SDL.h>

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
