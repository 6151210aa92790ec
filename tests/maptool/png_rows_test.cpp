// The PNG writer read back by libpng: the same pixels from one thread and from many, with
// bands of one row, a few rows and a last band shorter than the others; and its refusals.
#include "maptool/png_rows.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Flat runs, stripes and noise, so that every filter gets its turn.
std::vector<std::uint8_t> sample_pixels(int w, int h) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 3);
    unsigned seed = 7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                // The generator starts from a fixed seed and its unsigned product wraps around, so
                // the pixels are the same in every run. It advances for each channel, also where
                // its value is not used. Noise goes to columns 3, 14, 25 and so on; it is taken
                // from bit 16 upwards because the low bits of such a generator repeat quickly.
                seed = seed * 1103515245u + 12345u;
                std::uint8_t v = y % 5 == 0 ? std::uint8_t(x * 7 + c) : std::uint8_t(y * 3 + c);
                if (x % 11 == 3)
                    v = std::uint8_t(seed >> 16);
                px[(std::size_t(y) * w + x) * 3 + c] = v;
            }
    return px;
}

std::vector<std::uint8_t> read_rgb(const std::string& path, int& w, int& h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<std::uint8_t> px;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << image.message;
        return px;
    }
    // The format must be set before PNG_IMAGE_SIZE is used, since the buffer size follows from it:
    // three bytes a pixel here, with rows packed without gaps.
    image.format = PNG_FORMAT_RGB;
    w = int(image.width);
    h = int(image.height);
    px.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr))
        ADD_FAILURE() << image.message;
    return px;
}

bool write_rows(std::FILE* f, png_rows& png, const std::vector<std::uint8_t>& px, int w, int h,
                std::string& reason) {
    bool ok = png.begin(f, w, h, reason);
    // Stops at the first row that is refused, so reason still holds that row's message, and finish
    // is called only when all rows were taken.
    for (int y = 0; ok && y < h; ++y)
        ok = png.write_row(px.data() + std::size_t(y) * w * 3, reason);
    return ok && png.finish(reason);
}

bool write_png(const std::string& path, png_rows& png, const std::vector<std::uint8_t>& px, int w,
               int h, std::string& reason) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const bool ok = f && write_rows(f, png, px, w, h, reason);
    // The file is closed even when writing failed, because fclose stands before ok in the
    // condition. Its result counts as well: buffered bytes may reach the disk only now.
    return f && std::fclose(f) == 0 && ok;
}

} // namespace

TEST(png_rows, threads_and_band_sizes_give_the_same_pixels) {
    const int w = 37, h = 101;
    const std::vector<std::uint8_t> px = sample_pixels(w, h);
    struct case_ {
        int threads;
        std::size_t band_bytes;
    };
    // A row is 37 * 3 = 111 bytes and the picture 11211, so 1 << 20 holds it in one band, while
    // one byte is less than a row and gives bands of a single row. Bands of five rows leave one
    // row over from 101, and bands of eight leave five.
    const case_ cases[] = {{1, 1 << 20}, {1, 1}, {4, 1}, {4, 5 * 37 * 3}, {0, 8 * 37 * 3}};
    for (const case_& c : cases) {
        const std::string path = testing::TempDir() + "png_rows_" + std::to_string(c.threads) +
                                 "_" + std::to_string(c.band_bytes) + ".png";
        png_rows png(c.threads, c.band_bytes);
        std::string reason;
        ASSERT_TRUE(write_png(path, png, px, w, h, reason)) << reason;
        int rw = 0, rh = 0;
        // Compared inside EXPECT_TRUE so that a mismatch names the case instead of printing both
        // pixel vectors.
        EXPECT_TRUE(read_rgb(path, rw, rh) == px) << c.threads << " threads, " << c.band_bytes;
        EXPECT_EQ(w, rw);
        EXPECT_EQ(h, rh);
        std::remove(path.c_str());
    }
}

TEST(png_rows, refuses_missing_rows_extra_rows_and_a_full_disk) {
    const std::vector<std::uint8_t> px = sample_pixels(8, 3);
    std::string reason;
    {
        // One row of the three announced is written, so the refusal has to come from finish; the
        // next block announces one row and gets its refusal from the second write_row.
        std::FILE* f = std::tmpfile();
        png_rows png(2, 1);
        ASSERT_TRUE(png.begin(f, 8, 3, reason));
        ASSERT_TRUE(png.write_row(px.data(), reason));
        EXPECT_FALSE(png.finish(reason));
        EXPECT_EQ("fewer rows than the picture has", reason);
        std::fclose(f);
    }
    {
        std::FILE* f = std::tmpfile();
        png_rows png(2, 1);
        ASSERT_TRUE(png.begin(f, 8, 1, reason));
        ASSERT_TRUE(png.write_row(px.data(), reason));
        EXPECT_FALSE(png.write_row(px.data(), reason));
        EXPECT_EQ("more rows than the picture has", reason);
        std::fclose(f);
    }
    if (std::FILE* full = std::fopen("/dev/full", "wb")) {
        // Without a buffer the device's error shows up in the write itself. With one, a picture
        // this small could wait in memory until fclose, after reason has been checked. Where
        // /dev/full does not exist, the block is skipped.
        std::setvbuf(full, nullptr, _IONBF, 0);
        png_rows png(2, 1);
        EXPECT_FALSE(write_rows(full, png, px, 8, 3, reason));
        EXPECT_EQ("No space left on device", reason);
        std::fclose(full);
    }
}
