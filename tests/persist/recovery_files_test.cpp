// Names of the recovery copies and their listing, newest first.
#include "persist/recovery_files.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <utime.h>

TEST(recovery_files, copies_are_named_after_their_map_and_the_unnamed_one_has_its_own) {
    tess_test::scratch_dir dir(true);
    EXPECT_EQ("./saves/recovery/island.map", recovery_path("island"));
    EXPECT_EQ("./saves/recovery/unnamed.map", recovery_path(""));
    for (const char* name : {"island", "", "a.b", "with space"})
        EXPECT_EQ(name, recovered_map_name(recovery_path(name))) << name;
}

TEST(recovery_files, the_listing_has_map_files_only_newest_first) {
    tess_test::scratch_dir dir(true);
    EXPECT_TRUE(list_recovery_copies().empty());
    const char* names[] = {"b.map", "a.map", "c.map", "notes.txt"};
    long when = 1000000000;
    for (const char* name : names) {
        const std::string path = dir.write(std::string("saves/recovery/") + name, "x");
        utimbuf t{when, when};
        ASSERT_EQ(0, utime(path.c_str(), &t));
        when -= 1000;
    }
    const std::vector<std::string> expected = {"./saves/recovery/b.map", "./saves/recovery/a.map",
                                               "./saves/recovery/c.map"};
    EXPECT_EQ(expected, list_recovery_copies());
}
