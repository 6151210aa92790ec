// Output paths: only a regular file is replaced and a missing one created; a FIFO, a
// device, a folder or a link is refused before anything is written.
#include "persist/archive_file.hpp"
#include "persist/map_files.hpp"
#include "persist/output_path.hpp"
#include "persist/paths.hpp"
#include "persist_test_world.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// An empty refusal means the path may be written; any other value is the exact text expected,
// which does not include the path.
struct output_case {
    const char* path;
    const char* refusal;
};

} // namespace

TEST(output_path, only_regular_files_and_missing_names_may_be_written) {
    tess_test::scratch_dir dir(true);
    dir.write("plain.map", "old");
    ASSERT_EQ(mkfifo("pipe.map", 0644), 0);
    ASSERT_EQ(mkdir("folder.map", 0755), 0);
    // The link points at a regular file and must still be refused, so the check has to look at the
    // link itself and not at its target.
    ASSERT_EQ(symlink("plain.map", "link.map"), 0);
    const output_case cases[] = {
        {"plain.map", ""},
        {"missing.map", ""},
        {"no/such/folder.map", ""}, // writing says why
        {"pipe.map", "a FIFO, not a regular file"},
        {"folder.map", "a folder, not a regular file"},
        {"folder.map/", "a folder, not a regular file"},
        {"link.map", "a symbolic link, not a regular file"},
        {"/dev/null", "a character device, not a regular file"},
        {"/dev/full", "a character device, not a regular file"},
        {"/dev/stdout", "a symbolic link, not a regular file"},
    };
    for (const output_case& c : cases)
        EXPECT_EQ(persist::output_path_refusal(c.path), c.refusal) << c.path;
}

TEST(output_path, a_map_is_never_written_through_a_fifo_or_a_device) {
    tess_test::scratch_dir dir(true);
    ASSERT_EQ(mkfifo("pipe.map", 0644), 0);
    // Nothing reads from the FIFO, so a writer that opened it before checking would block here
    // instead of failing.
    for (const char* path : {"pipe.map", "/dev/null", "/dev/full", "/dev/stdout"}) {
        // Declared inside the loop so that the text of an earlier path cannot satisfy the search
        // for a later one.
        std::string reason;
        EXPECT_FALSE(write_map_file(path, persist_test::painted_map(), reason)) << path;
        EXPECT_NE(reason.find("not a regular file"), std::string::npos) << reason;
    }
    struct stat st;
    // A writer that renamed a finished file over the name would leave a regular file here.
    ASSERT_EQ(lstat("pipe.map", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // The FIFO is still in the folder but is not counted, so zero means that no regular file was
    // left behind.
    EXPECT_EQ(list_files(".", "").size(), 0u); // no temporary was made
}
