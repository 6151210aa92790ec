// The tool's output files: anything but a regular file (or a missing one) is refused
// before any work, and the temporaries of writers that died are removed by the next run
// that writes into their folder.
#include "tool_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace maptool_test;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Tries each kind of output with both generate and render, compares the whole of stderr, and then
// checks that the special files are still what they were. A refusal has to come before the output
// is opened: opening a FIFO for writing blocks until there is a reader, so a tool that did so
// would hang here.
TEST(maptool_outputs, fifos_devices_folders_and_links_are_refused_before_any_work) {
    const tool_fixture f;
    f.save(f.clean_duo_map(), "duo.map");
    ASSERT_EQ(mkfifo(f.path("pipe").c_str(), 0644), 0);
    ASSERT_EQ(mkdir(f.path("folder").c_str(), 0755), 0);
    // The link points to the FIFO beside it, yet the expected kind is a symbolic link. The tool
    // must therefore judge the name itself and not what it leads to; /dev/stdout is a link in the
    // same way.
    ASSERT_EQ(symlink("pipe", f.path("link").c_str()), 0);
    const struct {
        const char* output;
        const char* kind;
    } outputs[] = {
        {"pipe", "a FIFO"},
        {"folder", "a folder"},
        {"link", "a symbolic link"},
        {"/dev/null", "a character device"},
        {"/dev/full", "a character device"},
        {"/dev/stdout", "a symbolic link"},
    };
    for (const auto& o : outputs) {
        const std::vector<std::string> commands[] = {
            {"generate", "--width", "40", "--height", "40", "--seed", "1", "-o", o.output},
            {"render", "duo.map", "-o", o.output},
        };
        for (const std::vector<std::string>& args : commands) {
            SCOPED_TRACE(args[0] + " -o " + o.output);
            const tool_run r = f.run(args);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "tessaria-maptool: " + args[0] + ": cannot write " + o.output + ": " +
                                 o.kind + ", not a regular file\n");
        }
    }
    struct stat st;
    // lstat does not follow links. It would show a regular file if the tool had put a finished
    // picture or map in place of the FIFO or the link.
    ASSERT_EQ(lstat(f.path("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(lstat(f.path("link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    for (const auto& entry : std::filesystem::directory_iterator(f.dir.path()))
        EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr(".tess-save-")));
}

TEST(maptool_outputs, a_write_that_fails_says_why_in_the_systems_words) {
    const tool_fixture f;
    f.save(f.clean_duo_map(), "duo.map");
    // A file size limit stands in for a full disk: the writes fail with EFBIG.
    const std::string limited = "ulimit -f 16; trap '' XFSZ; exec \"$0\" \"$@\"";
    // Both outputs must be larger than the limit, or the writes would succeed. The output name has
    // to stay last, because the check below takes args.back() as the file that must not exist.
    const std::vector<std::string> commands[] = {
        {"generate", "--width", "500", "--height", "500", "--seed", "1", "-o", "big.map"},
        {"render", "duo.map", "-o", "duo.png"},
    };
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args[0]);
        std::vector<std::string> shell{"-c", limited, TESS_MAPTOOL};
        shell.insert(shell.end(), args.begin(), args.end());
        const tool_run r = f.run_program("/bin/bash", shell);
        EXPECT_EQ(r.status, 2);
        EXPECT_THAT(r.err, StartsWith("tessaria-maptool: "));
        EXPECT_THAT(r.err, HasSubstr("File too large")) << r.err;
        EXPECT_FALSE(tess_test::file_exists(f.path(args.back())));
    }
    for (const auto& entry : std::filesystem::directory_iterator(f.dir.path()))
        EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr(".tess-save-")));
}

TEST(maptool_outputs, a_run_removes_the_temporaries_of_dead_writers_in_its_folder) {
    const tool_fixture f;
    f.save(f.clean_duo_map(), "duo.map");
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    // The child ends at once with _exit, which skips the exit handlers and buffered output it
    // inherited from the test program. The parent then waits for it, since an ended child that
    // nobody has waited for still occupies its process number.
    if (dead == 0)
        _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    // The two names differ in the process number they carry: that of this running test, whose file
    // must stay, and that of the ended child, whose file must go.
    const std::string mine = ".tess-save-" + std::to_string(getpid()) + "-aaaaaa";
    const std::string stale = ".tess-save-" + std::to_string(dead) + "-bbbbbb";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"render", "duo.map", "-o", "duo.png", "--tile", "1"},
          std::vector<std::string>{"generate", "--width", "40", "--height", "40", "--seed", "1",
                                   "-o", "new.map"}}) {
        SCOPED_TRACE(args[0]);
        // Written anew for each command, because the run before has already removed the stale
        // file.
        f.dir.write(stale, std::string(4096, 'x'));
        f.dir.write(mine, "");
        const tool_run r = f.run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(tess_test::file_exists(f.path(stale)));
        EXPECT_TRUE(tess_test::file_exists(f.path(mine))); // this test still runs
    }
}

} // namespace
