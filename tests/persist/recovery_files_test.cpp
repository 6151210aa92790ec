// Names of the recovery copies and their listing, newest first.
#include "persist/recovery_files.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

TEST(recovery_files, copies_are_named_after_their_map_and_the_unnamed_one_has_its_own) {
    tess_test::scratch_dir dir(true);
    EXPECT_EQ("./saves/recovery/island.map", recovery_path("island"));
    EXPECT_EQ("./saves/recovery/unnamed.map", recovery_path(""));
    // The two functions must be inverses: the empty name goes through unnamed.map and comes back
    // empty, and a.b loses only the added extension.
    for (const char* name : {"island", "", "a.b", "with space"})
        EXPECT_EQ(name, recovered_map_name(recovery_path(name))) << name;
}

TEST(recovery_files, the_listing_has_map_files_only_newest_first) {
    tess_test::scratch_dir dir(true);
    // The folder does not exist yet; that gives an empty list, not an error.
    EXPECT_TRUE(list_recovery_copies().empty());
    const char* names[] = {"b.map", "a.map", "c.map", "notes.txt"};
    // Times are set by hand because files written in quick succession could share one. Each is
    // 1000 seconds older than the last, and the order b, a, c is not alphabetical, so a listing
    // sorted by name would fail.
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

// Run as another user when the tests run as root, who may write anywhere.
TEST(recovery_files, a_read_only_save_folder_gives_the_real_reason) {
    tess_test::scratch_dir dir(true);
    // The folder can be read and entered, but nothing can be created in it.
    ASSERT_EQ(mkdir("saves", 0555), 0);
    // The child may run as another user, who must be able to enter the scratch directory to reach
    // the save folder.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(out[0]);
        // The group is changed first, since a process that has given up root may no longer change
        // it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(1);
        const std::string reason = make_recovery_dir();
        if (write(out[1], reason.data(), reason.size()) < 0)
            _exit(1);
        // Ends the child at once, so it neither continues with the parent's checks nor runs the
        // destructor of the scratch directory they share.
        _exit(0);
    }
    // The parent's own copy of the write end must be closed, or the read loop would never see the
    // end of the data.
    close(out[1]);
    std::string reason;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        reason.append(buf, std::size_t(n));
    close(out[0]);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Checked before the reason, so a child that could not switch user or write is not mistaken
    // for a wrong message.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(reason, "could not create ./saves/recovery/: Permission denied");
    chmod("saves", 0755);
}

TEST(recovery_files, a_file_in_place_of_the_folder_is_named) {
    tess_test::scratch_dir dir(true);
    dir.write("saves/recovery", "x");
    EXPECT_EQ(make_recovery_dir(), "could not create ./saves/recovery/: Not a directory");
}
