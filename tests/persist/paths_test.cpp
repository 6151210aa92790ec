// Directory names, directory creation and the sorted, filtered listing.
#include "persist/paths.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(paths, names_are_built_under_the_working_directory) {
    // These two results are only compared as text, so they need no folder on disk and come before
    // the scratch directory.
    EXPECT_EQ(ruleset_path("mod", "/gfx"), "./rulesets/mod/gfx");
    EXPECT_EQ(rules_path("default"), "./rulesets/default/rules");
    tess_test::scratch_dir dir(true);
    EXPECT_EQ(save_dir(), "./saves/");
    EXPECT_EQ(maps_dir("any"), "./saves/");
    EXPECT_EQ(saved_games_dir("other"), "./saves/");
    struct stat st;
    // The test never makes the folder itself, so the calls above must have created it.
    ASSERT_EQ(stat("./saves", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(paths, ensure_dir_reports_what_it_cannot_create) {
    tess_test::scratch_dir dir(true);
    EXPECT_EQ(ensure_dir("./made"), 0);
    // A folder that already exists counts as success.
    EXPECT_EQ(ensure_dir("./made"), 0);
    tess_test::captured_stream err(2);
    // Only the last part of a path is created, so a missing parent is an error from the creating
    // step.
    EXPECT_EQ(ensure_dir("./missing/deeper"), 1);
    EXPECT_EQ(err.release(), "Could not create ./missing/deeper: No such file or directory\n");
    dir.write("plain", "x");
    tess_test::captured_stream err2(2);
    // With a plain file as parent the earlier stat already fails, hence the other message.
    EXPECT_EQ(ensure_dir("./plain/below"), 1);
    EXPECT_EQ(err2.release(), "Could not stat ./plain/below: Not a directory\n");
}

TEST(paths, list_files_filters_by_lowered_extension_and_sorts_by_name) {
    tess_test::scratch_dir dir(true);
    for (const char* name : {"c.map", "a.map", "B.MAP", "notes.txt", "x.Map2"})
        dir.write(std::string("saves/") + name, "data");
    // A folder whose name matches the extension must stay out of both listings below.
    ensure_dir("./saves/sub.map");
    // Sorting is by character code, which puts the capital B before a. The name x.Map2 lowers to
    // .map2 and does not match.
    const std::vector<std::string> expected = {"./saves/B.MAP", "./saves/a.map", "./saves/c.map"};
    EXPECT_EQ(list_files("./saves/", ".map"), expected);
    EXPECT_EQ(list_files("./saves/", "").size(), 5u);
    EXPECT_TRUE(list_files("./saves/", ".MAP").empty()); // the given extension is not lowered
    EXPECT_TRUE(list_files("./nowhere/", ".map").empty());
}
