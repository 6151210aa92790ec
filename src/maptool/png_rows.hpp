// A PNG written row by row, so that a picture taller than memory allows can be written
// band by band. Bands of rows are filtered and deflated on all cores, each into its own
// deflate blocks ending on a byte boundary, and joined in order into one zlib stream with
// the checksums combined; at most two bands per thread are held at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <vector>

class png_rows {
public:
    // threads 0: one per core. band_bytes: the raw rows a band gathers (at least one row).
    explicit png_rows(int threads = 0, std::size_t band_bytes = std::size_t(4) << 20);
    ~png_rows();
    png_rows(const png_rows&) = delete;
    png_rows& operator=(const png_rows&) = delete;

    // Starts an 8-bit RGB picture of width by height pixels on file.
    bool begin(std::FILE* file, int width, int height, std::string& reason);
    // One row of width pixels, three bytes each (red, green, blue).
    bool write_row(const std::uint8_t* rgb, std::string& reason);
    // After the last row.
    bool finish(std::string& reason);

    struct band;
    struct packed_band;

private:
    int threads_;
    std::size_t band_bytes_;
    std::FILE* file_ = nullptr;
    std::size_t row_bytes_ = 0;
    int rows_left_ = 0;
    int band_rows_ = 1;
    std::vector<std::uint8_t> previous_row_; // the row above the band being gathered
    std::unique_ptr<band> gathering_;
    std::deque<std::future<packed_band>> in_flight_;
    std::uint32_t adler_ = 1; // of the filtered rows written so far
    bool failed_ = false;

    bool hand_over(bool last, std::string& reason);
    bool write_oldest(std::string& reason);
    bool write_chunk(const char* type, const std::uint8_t* data, std::size_t n,
                     std::string& reason);
};
