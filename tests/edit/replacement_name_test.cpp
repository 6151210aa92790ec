// The name and file a whole-map step takes with it: undoing a generated map brings back the
// loaded map's name and file (so that saving needs no name and sees the file unchanged),
// redoing it the name and file it went by after, saved under another name too.
#include "edit/map_document.hpp"
#include "persist/paths.hpp"
#include "small_world_tables.hpp"
#include "test_support.hpp"
#include "world/map.hpp"

#include <gtest/gtest.h>

using namespace edit_test;

namespace {

class replacement_name : public ::testing::Test {
protected:
    tess_test::scratch_dir dir{true};
    map world{20, 16, terrain_table(), resource_table()};
    map_document doc{world};
    std::vector<std::string> captions; // the name and the modified mark after every note

    void SetUp() override {
        world.set_terrain(3, 4, grass);
        ASSERT_TRUE(doc.save("island", "test"));
        ASSERT_TRUE(doc.load(maps_dir("test") + "island.map"));
        doc.listen([&](const change_note&) {
            captions.push_back(doc.name() + (doc.modified() ? " *" : ""));
        });
    }

    // What the editor does for Ctrl+G: a new map in place of this one, on no file.
    void generate() {
        map generated(24, 18, terrain_table(), resource_table());
        generated.set_terrain(5, 5, hills);
        doc.replace(std::move(generated), true);
        doc.forget_file();
    }
};

} // namespace

TEST_F(replacement_name, undoing_a_generated_map_brings_back_the_loaded_file) {
    const file_identity loaded = doc.file();
    ASSERT_TRUE(loaded.exists);
    generate();
    EXPECT_EQ("", doc.name());
    EXPECT_FALSE(doc.file().exists);

    ASSERT_TRUE(doc.undo());
    EXPECT_EQ("island", doc.name());
    EXPECT_EQ(loaded, doc.file());
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(grass, doc.world().get_terrain(3, 4));

    ASSERT_TRUE(doc.redo());
    EXPECT_EQ("", doc.name());
    EXPECT_FALSE(doc.file().exists);
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(hills, doc.world().get_terrain(5, 5));
    // The caption's name and mark, as each note left them: replaced, forgotten, undone, redone.
    EXPECT_EQ((std::vector<std::string>{"island *", " *", "island", " *"}), captions);
}

TEST_F(replacement_name, each_side_keeps_the_name_it_was_saved_under) {
    generate();
    ASSERT_TRUE(doc.save("generated", "test"));
    const file_identity saved = doc.file();
    doc.apply_step([](map& m) {
        map_changes out;
        m.set_terrain(1, 1, desert);
        out.push_back(map_change{change_terrain, 1, 1, ocean, desert});
        return out;
    });

    ASSERT_TRUE(doc.undo()); // the painting: the name stays
    EXPECT_EQ("generated", doc.name());
    ASSERT_TRUE(doc.undo()); // the generated map
    EXPECT_EQ("island", doc.name());
    EXPECT_TRUE(doc.file().exists);
    EXPECT_TRUE(doc.modified()); // the saved state is the generated map's

    ASSERT_TRUE(doc.redo());
    EXPECT_EQ("generated", doc.name());
    EXPECT_EQ(saved, doc.file());
    EXPECT_FALSE(doc.modified());
}

TEST_F(replacement_name, a_save_under_the_same_name_since_the_step_is_not_forgotten) {
    // A whole-map step that keeps the file (a transform), then a save over that file.
    map turned(16, 20, terrain_table(), resource_table());
    doc.replace(std::move(turned), true);
    ASSERT_TRUE(doc.save("island", "test"));
    const file_identity saved = doc.file();

    ASSERT_TRUE(doc.undo());
    EXPECT_EQ("island", doc.name());
    EXPECT_EQ(saved, doc.file()); // else the next save would call the file changed on disk
    EXPECT_TRUE(doc.modified());
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(saved, doc.file());
    EXPECT_FALSE(doc.modified());
}
