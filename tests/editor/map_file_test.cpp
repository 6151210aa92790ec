// Which file the edited map has: a generated, new or recovered unnamed map has
// none, so saving asks for a name and asks before replacing a file; a loaded
// or saved map remembers its file as it was, and a save over a file another
// program wrote since asks Replace / Save as new name / Load again / Cancel.
#include "editor_fixture.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"
#include "persist/recovery_files.hpp"
#include "test_support.hpp"

#include <algorithm>
#include <bzlib.h>

using namespace editor_test;

namespace {

class map_file_test : public editor_fixture {
protected:
    tess_test::scratch_dir dir{true};
    map shared{80, 60, terrain_table(), resource_table()};
    map theirs{80, 60, terrain_table(), resource_table()};

    map_file_test() {
        shared.set_terrain(0, 0, desert);
        theirs.set_terrain(5, 5, hills);
        save_map("shared", "test", shared);
    }
    bool shows(const std::string& name) const {
        if (!dialog())
            return false;
        const std::vector<std::string> names = widget_names();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    void load_shared() {
        key(SDLK_l, KMOD_LCTRL);
        click_widget("shared");
        ASSERT_EQ("shared", ed->map_name);
    }
    // Another program replaces the file, as a save does.
    void other_program_writes(const map& content) {
        std::string reason;
        ASSERT_TRUE(write_map_file("./saves/shared.map", content, reason)) << reason;
    }
    void ctrl_s_return() {
        key(SDLK_s, KMOD_LCTRL);
        ASSERT_NE(nullptr, prompt());
        key(SDLK_RETURN, KMOD_NONE, 13);
    }
    map on_disk(const std::string& path) {
        map loaded;
        EXPECT_TRUE(load_map(path.c_str(), loaded)) << path;
        return loaded;
    }
};

} // namespace

TEST_F(map_file_test, generated_new_and_recovered_unnamed_maps_have_no_file) {
    const std::string bytes = tess_test::read_file("saves/shared.map");
    const std::function<void()> replacements[] = {
        [this] {
            key(SDLK_g, KMOD_LCTRL);
            key(SDLK_RETURN, KMOD_NONE, 13);
        },
        [this] {
            key(SDLK_n, KMOD_LCTRL);
            click_widget("OK");
        },
        [this] {
            std::string reason;
            make_recovery_dir();
            ASSERT_TRUE(write_map_file(recovery_path(""), theirs, reason));
            ed->offer_recovery();
            key(SDLK_o);
        },
    };
    int saved = 0;
    for (const auto& replace : replacements) {
        load_shared();
        replace();
        ASSERT_EQ(nullptr, front_dialog());
        EXPECT_EQ("", ed->map_name);
        key(SDLK_s, KMOD_LCTRL);
        ASSERT_NE(nullptr, prompt());
        EXPECT_EQ("", prompt()->entry.text); // an empty box
        key(SDLK_RETURN, KMOD_NONE, 13);
        ASSERT_NE(nullptr, prompt()); // an empty name saves nothing
        type_text("shared");
        key(SDLK_RETURN, KMOD_NONE, 13);
        EXPECT_TRUE(shows("File exists. Replace it?"));
        key(SDLK_n);
        EXPECT_EQ(bytes, tess_test::read_file("saves/shared.map"));
        // Saved under a name of its own, so that the next load asks nothing.
        ASSERT_EQ(nullptr, front_dialog());
        key(SDLK_s, KMOD_LCTRL);
        type_text("scratch" + std::to_string(++saved));
        key(SDLK_RETURN, KMOD_NONE, 13);
        ASSERT_FALSE(ed->document.modified());
    }
}

TEST_F(map_file_test, a_recovered_named_copy_asks_before_it_replaces_its_file) {
    std::string reason;
    make_recovery_dir();
    ASSERT_TRUE(write_map_file(recovery_path("shared"), theirs, reason));
    ed->offer_recovery();
    key(SDLK_o);
    ctrl_s_return();
    EXPECT_TRUE(shows("File exists. Replace it?"));
    key(SDLK_y);
    EXPECT_TRUE(same_edited_layers(theirs, on_disk("saves/shared.map")));
    EXPECT_TRUE(same_edited_layers(shared, on_disk("saves/shared.map.bak")));
}

TEST_F(map_file_test, a_file_written_by_another_program_since_loading_is_asked_about) {
    load_shared();
    ctrl_s_return(); // unchanged on disk: saved without a question
    EXPECT_EQ(nullptr, front_dialog());

    // Cancel: neither file changes.
    other_program_writes(theirs);
    const std::string their_bytes = tess_test::read_file("saves/shared.map");
    click_tile(10, 10);
    ctrl_s_return();
    ASSERT_TRUE(shows("changed on disk since it was loaded:"));
    EXPECT_EQ((std::vector<std::string>{"shared.map", "changed on disk since it was loaded:",
                                        "Replace", "Save as new name", "Load again", "Cancel"}),
              widget_names());
    click_widget("Cancel");
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ(their_bytes, tess_test::read_file("saves/shared.map"));
    EXPECT_TRUE(ed->history.modified());

    // Save as new name: an empty box; their file stays.
    ctrl_s_return();
    click_widget("Save as new name");
    ASSERT_NE(nullptr, prompt());
    EXPECT_EQ("", prompt()->entry.text);
    type_text("mine");
    key(SDLK_RETURN, KMOD_NONE, 13);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_EQ("mine", ed->map_name);
    EXPECT_TRUE(same_edited_layers(m(), on_disk("saves/mine.map")));
    EXPECT_EQ(their_bytes, tess_test::read_file("saves/shared.map"));

    // Load again: their version is on screen.
    load_shared();
    other_program_writes(shared);
    click_tile(11, 11);
    ctrl_s_return();
    key(SDLK_l);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_TRUE(same_edited_layers(shared, m()));
    EXPECT_FALSE(ed->history.modified());

    // Replace: ours on disk, theirs kept as the .bak; the next save asks nothing.
    other_program_writes(theirs);
    click_tile(12, 12);
    ctrl_s_return();
    key(SDLK_r);
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_TRUE(same_edited_layers(m(), on_disk("saves/shared.map")));
    EXPECT_TRUE(same_edited_layers(theirs, on_disk("saves/shared.map.bak")));
    click_tile(13, 13);
    ctrl_s_return();
    EXPECT_EQ(nullptr, front_dialog());
    EXPECT_TRUE(same_edited_layers(m(), on_disk("saves/shared.map")));
}

TEST_F(map_file_test, bytes_after_the_map_load_with_a_notice) {
    char junk[] = "junk!";
    char packed[256];
    unsigned length = sizeof packed;
    ASSERT_EQ(BZ2_bzBuffToBuffCompress(packed, &length, junk, 5, 9, 0, 30), BZ_OK);
    const std::string good = tess_test::read_file("saves/shared.map");
    // A second bzip2 stream (five bytes once decompressed), and bytes that are none.
    const std::pair<std::string, const char*> tails[] = {
        {std::string(packed, length), "5 bytes after the map were ignored"},
        {"not bzip2", "9 bytes after the map were ignored"}};
    for (const auto& tail : tails) {
        dir.write("saves/shared.map", good + tail.first);
        tess_test::captured_stream err;
        load_shared();
        EXPECT_EQ(std::string("Map ./saves/shared.map: ") + tail.second + ".\n", err.release());
        EXPECT_EQ(std::string("shared.map: ") + tail.second + ".", ed->notice.text());
        EXPECT_TRUE(same_edited_layers(shared, m()));
    }
}
