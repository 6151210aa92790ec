// The remembered window size: read back as written, anything else refused.
#include "persist/window_size_file.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

// Writes window sizes to scratch files and reads them back, checking the text on disk as well as
// the numbers. The later tests feed the reader malformed text and give the writer a folder it
// cannot make.
TEST(window_size_file, reads_what_it_wrote_and_makes_the_folder) {
    tess_test::scratch_dir dir;
    const std::string path = dir.path() + "/config/tessaria-mapedit/window-size";
    ASSERT_TRUE(write_window_size(path, 1600, 1000));
    EXPECT_EQ(tess_test::read_file(path), "1600x1000\n");
    int w = 0, h = 0;
    ASSERT_TRUE(read_window_size(path, w, h));
    EXPECT_EQ(w, 1600);
    EXPECT_EQ(h, 1000);
    ASSERT_TRUE(write_window_size(path, 1024, 768)); // replaced
    ASSERT_TRUE(read_window_size(path, w, h));
    EXPECT_EQ(w, 1024);
}

TEST(window_size_file, refuses_what_is_not_a_size) {
    const char* const bad[] = {"",           "1600",          "1600x",       "x1000",
                               "-1600x1000", "1600 x 1000",   "0x768",       "1600x99999",
                               "20000x1000", "1600x1000junk", "\x01\x02\x03"};
    tess_test::scratch_dir dir;
    for (const char* text : bad) {
        const std::string path = dir.write("window-size", text);
        // Values no case contains: a refused read must leave both outputs untouched, even when the
        // width alone was readable, as in 1600x.
        int w = 7, h = 9;
        EXPECT_FALSE(read_window_size(path, w, h)) << text;
        EXPECT_EQ(w, 7);
        EXPECT_EQ(h, 9);
    }
    int w = 0, h = 0;
    EXPECT_FALSE(read_window_size(dir.path() + "/missing", w, h));
    // The same name that just held bad text now reads, including the final newline that the writer
    // adds.
    EXPECT_TRUE(read_window_size(dir.write("window-size", "1920x1080\n"), w, h));
}

TEST(window_size_file, a_folder_that_cannot_be_made_is_reported) {
    tess_test::scratch_dir dir;
    dir.write("plain", "x");
    tess_test::captured_stream err(2);
    // The parent is a regular file, so the write must fail and say something on stderr.
    EXPECT_FALSE(write_window_size(dir.path() + "/plain/window-size", 1200, 900));
    EXPECT_FALSE(err.release().empty());
}
