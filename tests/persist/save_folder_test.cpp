// The save folder: temporaries with short names that saves of long names fit beside,
// stale temporaries of dead writers removed at the next save (never a live writer's), and
// only regular files opened for loading, without waiting on a FIFO.
#include "engine/game_container.hpp"
#include "persist/archive_file.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"
#include "persist_test_world.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using persist_test::painted_map;

namespace {

// Checks how saving and loading treat the save folder when writers die, overlap or meet odd files.
// The fixture gives each test a scratch folder, and child processes made with fork play the other
// writers, so that their process ids appear in the names of temporaries. The tests then look at
// what is left on disk, through exists(), which does not follow links, and temporaries(), which
// picks out the save temporaries. Children leave through _exit or a signal, so they never run the
// parent's test cleanup.
bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The save temporary names of the folder, without their folder.
std::vector<std::string> temporaries() {
    // The slash in the pattern ties the match to the start of the file name; a name with the same
    // text further in is not counted. Entries are returned as list_files gives them.
    std::vector<std::string> found;
    for (const std::string& p : list_files("./saves/", ""))
        if (p.find("/.tess-save-") != std::string::npos)
            found.push_back(p);
    return found;
}

// The relative ./saves/ and the saves/ paths given to dir.write name the same folder. SetUp calls
// save_dir() before each test, because some tests create entries there directly without a save
// first.
class save_folder : public ::testing::Test {
protected:
    tess_test::scratch_dir dir{true};
    void SetUp() override { save_dir(); }
};

} // namespace

TEST_F(save_folder, a_save_killed_midway_leaves_a_temporary_the_next_save_removes) {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        std::string reason;
        // The callback kills its own process while the archive is being written. SIGKILL cannot be
        // caught, so no destructor or error path can remove the temporary.
        persist::write_archive_file(
            "./saves/cut.map", [](boost::archive::binary_oarchive&) { kill(getpid(), SIGKILL); },
            reason);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    // Had the child come past the kill, it would have ended with _exit(0) and this check would
    // stop the test.
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> left = temporaries();
    ASSERT_EQ(left.size(), 1u);
    // The writer's process id stands between dashes in the name, which is how a later save can
    // tell whose temporary it is.
    EXPECT_NE(left[0].find("-" + std::to_string(writer) + "-"), std::string::npos) << left[0];
    EXPECT_FALSE(exists("./saves/cut.map"));

    // The child has been reaped by waitpid, so its id no longer names a process when this save
    // looks for stale temporaries.
    ASSERT_TRUE(save_map("next", "any", painted_map()));
    EXPECT_TRUE(temporaries().empty());
    EXPECT_EQ(list_files("./saves/", ""), std::vector<std::string>{"./saves/next.map"});
}

TEST_F(save_folder, the_temporaries_of_live_writers_and_other_files_stay) {
    // A writer that still runs, and one that has ended.
    const pid_t live = fork();
    ASSERT_GE(live, 0);
    if (live == 0) {
        pause();
        _exit(0);
    }
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0)
        _exit(0);
    // Waiting here makes sure the second child is gone, not just ending, before its id is used in
    // a file name.
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);

    const std::string mine =
        dir.write("saves/.tess-save-" + std::to_string(getpid()) + "-aaaaaa", "");
    const std::string theirs =
        dir.write("saves/.tess-save-" + std::to_string(live) + "-bbbbbb", "");
    const std::string stale = dir.write("saves/.tess-save-" + std::to_string(dead) + "-cccccc", "");
    // Near misses that must stay: no process id, an id with a letter in it, another naming
    // pattern, and an empty id.
    const char* others[] = {"saves/.tess-save-notes",
                            "saves/.tess-save-"
                            "1x-dddddd",
                            "saves/island.map.tmp-eeeeee", "saves/.tess-save--ffffff"};
    for (const char* name : others)
        dir.write(name, "keep");

    // The result is kept and asserted only after the live child is killed and reaped, so a failed
    // save does not leave it paused forever.
    const bool saved = save_map("island", "any", painted_map());
    kill(live, SIGKILL);
    waitpid(live, nullptr, 0);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(exists(stale));
    EXPECT_TRUE(exists(theirs));
    EXPECT_TRUE(exists(mine));
    for (const char* name : others)
        EXPECT_TRUE(exists(dir.path() + "/" + name)) << name;
}

TEST_F(save_folder, names_up_to_the_longest_path_save) {
    // "./saves/" + name + ".map" must fit in 255 characters: longer names would lose
    // ".map" and never show in the load list, so they are refused with the limit.
    for (std::size_t n = 240; n <= 250; ++n) {
        const std::string name(n, char('a' + n % 26));
        std::string reason;
        const std::string path = "./saves/" + name + ".map";
        if (n <= 243) {
            ASSERT_TRUE(save_map(name.c_str(), "any", painted_map(), &reason))
                << n << ": " << reason;
            map loaded;
            EXPECT_TRUE(load_map(path.c_str(), loaded)) << n;
            // Removed so that the closing check can demand an empty folder, which also shows that
            // refused saves left nothing.
            std::remove(path.c_str());
        } else {
            tess_test::captured_stream err(2);
            EXPECT_FALSE(save_map(name.c_str(), "any", painted_map(), &reason)) << n;
            EXPECT_EQ("the name is too long: at most 243 characters", reason) << n;
        }
    }
    EXPECT_TRUE(list_files("./saves/", "").empty());
}

TEST_F(save_folder, only_regular_files_load_and_a_fifo_does_not_block) {
    ASSERT_EQ(mkfifo("./saves/pipe.map", 0644), 0);
    ASSERT_EQ(mkdir("./saves/folder.map", 0755), 0);
    struct case_ {
        const char* path;
        const char* reason;
    };
    const case_ cases[] = {{"./saves/pipe.map", "not a regular file"},
                           {"./saves/folder.map", "a directory, not a file"}};
    for (const case_& c : cases) {
        tess_test::captured_stream err(2);
        // Each load runs on its own thread, so an open that waits on the FIFO shows as a timeout
        // instead of hanging the whole test.
        auto map_load = std::async(std::launch::async, [&] {
            map m;
            return load_map(c.path, m);
        });
        auto game_load = std::async(std::launch::async, [&] {
            game_container g;
            int value = 0;
            return load_game(c.path, g, value);
        });
        bool blocked = false;
        for (auto* f : {&map_load, &game_load})
            if (f->wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
                blocked = true;
                // A writer on the FIFO lets a blocked open return, so the test can end.
                const int fd = open(c.path, O_WRONLY | O_NONBLOCK);
                // Without a waiting reader the non-blocking open fails, as it does for the
                // directory, and there is nothing to close.
                if (fd >= 0)
                    close(fd);
            }
        EXPECT_FALSE(blocked) << c.path;
        // Both get() calls wait for their threads, so the two messages are complete before the
        // captured text is released. Their order is not fixed, hence the searches.
        EXPECT_FALSE(map_load.get()) << c.path;
        EXPECT_FALSE(game_load.get()) << c.path;
        const std::string text = err.release();
        EXPECT_NE(text.find(std::string("Could not load map ") + c.path + ": " + c.reason + ".\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(std::string("Could not load game ") + c.path + ": " + c.reason + ".\n"),
                  std::string::npos)
            << text;
    }
}

TEST_F(save_folder, saves_of_one_name_at_the_same_moment_all_succeed_and_keep_a_bak) {
    ASSERT_TRUE(save_map("shared", "any", painted_map()));
    // Several writers replacing one file, each keeping the previous one as .bak.
    std::vector<pid_t> writers;
    for (int w = 0; w < 4; ++w) {
        const pid_t p = fork();
        ASSERT_GE(p, 0);
        if (p == 0) {
            // Every writer saves a map of its own width, 40 to 43, over the same name.
            const map m = painted_map(40 + w, 40);
            int failed = 0;
            for (int k = 0; k < 30; ++k) {
                std::string reason;
                if (!save_map("shared", "any", m, &reason, previous_kept_as_bak))
                    ++failed;
            }
            // The exit status carries the number of failed saves; at most 30, it fits in the eight
            // bits a status has.
            _exit(failed);
        }
        writers.push_back(p);
    }
    for (pid_t p : writers) {
        int status = -1;
        ASSERT_EQ(waitpid(p, &status, 0), p);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "failed saves: " << WEXITSTATUS(status);
    }
    map m;
    // Which writer came last is unknown, so the test asks only that both files are whole maps.
    EXPECT_TRUE(load_map("./saves/shared.map", m));
    EXPECT_TRUE(load_map("./saves/shared.map.bak", m));
    EXPECT_EQ(temporaries(), std::vector<std::string>());
}
