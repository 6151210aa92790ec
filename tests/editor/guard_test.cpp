// The question before unsaved changes would be lost (quit, closing the window,
// Ctrl+N, loading a map) with each answer, and the question before a save
// replaces another map's file, which is kept as NAME.map.bak.
#include "editor_fixture.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"
#include "test_support.hpp"

#include <algorithm>
#include <functional>

using namespace editor_test;

namespace {

// Drives an editor window with keys, clicks and window-close requests, then checks which dialog is
// in front, what the map and history hold, and which files exist in the scratch directory. The
// tests start from an edited map without a name and a second map already saved as "other". A
// painted tile makes the document modified, a trigger raises a question, and the answer decides
// whether the waiting action runs, waits for a save or is dropped. Window, map and files are
// shared by the steps of a test, so each step depends on the state the one before it left.
class guard_test : public editor_fixture {
protected:
    // A member, so the directory is in place before the constructor body saves a map into it.
    tess_test::scratch_dir dir{true};
    map other{80, 60, terrain_table(), resource_table()};

    guard_test() {
        // The desert corner tells this map from the ocean map being edited, so a test can see that
        // a load really took place.
        other.set_terrain(0, 0, desert);
        save_map("other", "test", other);
    }
    // False when no dialog is open, so it can be asked after everything has closed. The name must
    // match in full, and titles and questions count as well as buttons.
    bool shows(const std::string& name) const {
        if (!dialog())
            return false;
        const std::vector<std::string> names = widget_names();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Needs the name prompt open. The backspaces clear a name the prompt may already hold, up to
    // 40 characters. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void save_as(const std::string& name) {
        ASSERT_NE(nullptr, prompt());
        backspace(40);
        type_text(name);
        key(SDLK_RETURN, KMOD_NONE, 13);
    }
    void paint() { click_tile(10, 10); }
    // A new editor window on a new ocean map.
    void restart() {
        // The modified state goes with the old window's history, and the fresh map removes the
        // painted tiles; both are needed for a clean start.
        ed = std::make_unique<editor_window>(screen(), &w.data, &w.resources, "test");
        m() = map(80, 60, terrain_table(), resource_table());
    }
};

// One way to raise the question, with the check that tells whether the action behind it ran.
struct trigger {
    const char* what;
    std::function<void()> start;
    std::function<bool()> done; // whether the interrupted action took place
};

} // namespace

TEST_F(guard_test, each_answer_to_each_interrupted_action) {
    // Captures the fixture and not the window, because restart() replaces the window while the
    // table is in use.
    const auto quitting = [this] { return ed->quit_requested; };
    const trigger triggers[] = {
        {"q", [this] { key(SDLK_q); }, quitting},
        {"Escape", [this] { key(SDLK_ESCAPE); }, quitting},
        {"window close", [this] { ed->request_close(); }, quitting},
        {"Ctrl+N", [this] { key(SDLK_n, KMOD_LCTRL); }, [this] { return shows("X dimension"); }},
        {"load",
         [this] {
             key(SDLK_l, KMOD_LCTRL);
             click_widget("other");
         },
         [this] { return ed->map_name == "other" && m().get_terrain(0, 0) == desert; }},
    };
    for (const trigger& tr : triggers) {
        SCOPED_TRACE(tr.what);
        // Cancel: nothing happens, the changes stay.
        paint();
        tr.start();
        ASSERT_TRUE(shows("Save the unsaved changes?"));
        click_widget("Cancel");
        EXPECT_EQ(nullptr, front_dialog());
        EXPECT_FALSE(tr.done());
        EXPECT_EQ(grass, m().get_terrain(10, 10));

        // A failed save keeps the prompt with the reason and does not go on.
        tr.start();
        click_widget("Save");
        // Writing a file inside saves/stuck.map makes that path a directory, so no map file can be
        // written under the name.
        dir.write("saves/stuck.map/inside", "a directory where the file should go");
        tess_test::captured_stream err;
        save_as("stuck");
        err.release();
        ASSERT_NE(nullptr, prompt());
        EXPECT_FALSE(prompt()->error().empty());
        // Leaving the prompt drops the waiting action too. The changes are still unsaved, so the
        // same trigger asks again below.
        key(SDLK_ESCAPE);
        EXPECT_FALSE(tr.done());
        EXPECT_TRUE(ed->history.modified());

        // Save: the prompt, then the action once the file is written.
        tr.start();
        click_widget("Save");
        // The name differs for each trigger, for example "saved Ctrl+N", so no question about an
        // existing file comes between the save and the action.
        save_as(std::string("saved ") + tr.what);
        EXPECT_TRUE(tess_test::file_exists(std::string("saves/saved ") + tr.what + ".map"));
        EXPECT_TRUE(tr.done());

        // Discard: the action at once.
        restart();
        // The save above left nothing unsaved, so a fresh window needs a new change before Discard
        // has something to throw away.
        paint();
        tr.start();
        click_widget("Discard");
        EXPECT_TRUE(tr.done());
        // Clears the quit request, open dialog or loaded map this trigger left, so that the next
        // one starts from an unnamed ocean map.
        restart();
    }
}

TEST_F(guard_test, without_unsaved_changes_nothing_is_asked) {
    paint();
    // Saves through the document without any dialog, which leaves the painted map unmodified.
    ASSERT_TRUE(ed->document.save("painted", "test"));
    key(SDLK_q);
    EXPECT_TRUE(shows("Quit?"));
    // Answers the plain quit question with no, so that Ctrl+N reaches the editor and not the
    // dialog.
    key(SDLK_n);
    key(SDLK_n, KMOD_LCTRL);
    EXPECT_TRUE(shows("X dimension"));
    key(SDLK_ESCAPE);
    key(SDLK_l, KMOD_LCTRL);
    click_widget("other");
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ("other", ed->map_name);
    ed->request_close();
    EXPECT_TRUE(ed->quit_requested);
}

TEST_F(guard_test, keys_answer_and_closing_the_window_asks_once_over_any_dialog) {
    paint();
    key(SDLK_q);
    key(SDLK_c);
    EXPECT_EQ(nullptr, front_dialog());
    key(SDLK_q);
    key(SDLK_s);
    EXPECT_NE(nullptr, prompt());
    key(SDLK_ESCAPE);

    key(SDLK_l, KMOD_LCTRL); // a dialog is open when the window is closed
    ed->request_close();
    ed->request_close();
    // Two requests leave a single window in the stack, and it is the question.
    EXPECT_EQ(1u, ed->subwindows.size());
    EXPECT_TRUE(shows("Save the unsaved changes?"));
    EXPECT_FALSE(ed->quit_requested);
    key(SDLK_d);
    EXPECT_TRUE(ed->quit_requested);
}

TEST_F(guard_test, replacing_another_maps_file_asks_and_keeps_the_old_one_as_bak) {
    // Read before anything is replaced, to be compared first with the untouched file and later
    // with the backup.
    const std::string old_bytes = tess_test::read_file("saves/other.map");
    paint();
    key(SDLK_s, KMOD_LCTRL);
    save_as("other");
    ASSERT_TRUE(shows("File exists. Replace it?"));
    click_widget("Cancel");
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(old_bytes, tess_test::read_file("saves/other.map"));
    // A refused replacement gives the document neither the name nor a saved state.
    EXPECT_EQ("", ed->map_name);
    EXPECT_TRUE(ed->history.modified());

    key(SDLK_s, KMOD_LCTRL);
    save_as("other");
    // The key n refuses just as the Cancel button does.
    key(SDLK_n);
    EXPECT_EQ(old_bytes, tess_test::read_file("saves/other.map"));

    key(SDLK_s, KMOD_LCTRL);
    save_as("other");
    click_widget("Replace");
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ("other", ed->map_name);
    EXPECT_FALSE(ed->history.modified());
    EXPECT_EQ(old_bytes, tess_test::read_file("saves/other.map.bak"));
    map loaded;
    ASSERT_TRUE(load_map("saves/other.map", loaded));
    EXPECT_TRUE(same_edited_layers(m(), loaded));
    // The whole list is compared, so the .bak file next to the map must not turn up among the
    // maps.
    EXPECT_EQ(std::vector<std::string>{"./saves/other.map"}, list_files(maps_dir("test"), ".map"));

    // The map's own name: no question; the previous version becomes the .bak.
    const std::string first_save = tess_test::read_file("saves/other.map");
    click_tile(12, 12);
    key(SDLK_s, KMOD_LCTRL);
    // Return without typing accepts the name already in the prompt, which is the map's own after
    // the save above.
    key(SDLK_RETURN, KMOD_NONE, 13);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(first_save, tess_test::read_file("saves/other.map.bak"));
}

TEST_F(guard_test, a_failed_replace_reopens_the_prompt_and_the_action_waits) {
    // A directory in the backup's place makes the backup fail, and the old map must then stay as
    // it was.
    dir.write("saves/other.map.bak/inside", "the backup cannot be made");
    paint();
    key(SDLK_q);
    click_widget("Save");
    save_as("other");
    tess_test::captured_stream err;
    key(SDLK_y);
    err.release();
    ASSERT_NE(nullptr, prompt());
    // The refused name is still in the entry, ready to be changed.
    EXPECT_EQ("other", prompt()->entry.text);
    EXPECT_NE(std::string::npos, prompt()->error().find("other.map.bak")) << prompt()->error();
    EXPECT_FALSE(ed->quit_requested);
    map loaded;
    ASSERT_TRUE(load_map("saves/other.map", loaded));
    EXPECT_TRUE(same_edited_layers(other, loaded));

    // Another name saves and the quit goes on.
    save_as("fresh");
    EXPECT_TRUE(tess_test::file_exists("saves/fresh.map"));
    EXPECT_TRUE(ed->quit_requested);
}
