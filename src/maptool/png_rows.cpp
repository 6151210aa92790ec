// The PNG's chunks written directly, its image data deflated by zlib band by band: each
// band is its own raw deflate stream ending in a sync flush (the last one finished), so
// the bands' outputs, in order after the zlib header, form one valid zlib stream whose
// checksum is the bands' checksums combined.
#include "maptool/png_rows.hpp"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

// Gathers rows into bands, packs the bands in parallel and writes the results in the order they
// were handed over. The caller runs begin, then write_row for each row from the top, then finish.
// A full band, or the one with the last row, goes through hand_over to pack, and write_oldest
// takes results from the front of the queue. File writes and the running checksum stay on the
// calling thread, while pack works only on the band it is given, so no lock is needed.
struct png_rows::band {
    std::vector<std::uint8_t> above; // the row before the band's first (zeros at the top)
    std::vector<std::uint8_t> rows;  // the band's raw rows
    int count = 0;
    bool last = false;
};

// filtered_bytes is the length before deflating, which combining the checksums needs. An empty
// error means success.
struct png_rows::packed_band {
    std::vector<std::uint8_t> deflated;
    std::uint32_t adler = 1;
    std::size_t filtered_bytes = 0;
    std::string error;
};

namespace {

constexpr std::uint8_t filter_sub = 1, filter_up = 2;

// The system's reason for a short write (a full disk says so).
std::string write_failure() {
    return errno ? std::strerror(errno) : "could not write the file";
}
constexpr int pixel_bytes = 3;

// PNG and zlib store numbers high byte first: 1024 becomes 0, 0, 4, 0.
void put_u32(std::uint8_t* at, std::uint32_t v) {
    at[0] = std::uint8_t(v >> 24);
    at[1] = std::uint8_t(v >> 16);
    at[2] = std::uint8_t(v >> 8);
    at[3] = std::uint8_t(v);
}

// Sum of the filtered bytes taken as signed: the usual guess at what compresses best.
unsigned long cost(const std::uint8_t* b, std::size_t n) {
    unsigned long sum = 0;
    // A byte of 253 stands for -3 and costs 3.
    for (std::size_t i = 0; i < n; ++i)
        sum += b[i] < 128 ? b[i] : 256 - b[i];
    return sum;
}

// One row filtered into out (n + 1 bytes): Sub or Up, whichever looks smaller.
void filter_row(const std::uint8_t* row, const std::uint8_t* above, std::size_t n,
                std::uint8_t* sub, std::uint8_t* up, std::uint8_t* out) {
    for (std::size_t i = 0; i < n; ++i) {
        // Differences wrap at 256: a 2 after a 5 gives 253. The first pixel has no left neighbour
        // and subtracts 0.
        sub[i] = std::uint8_t(row[i] - (i >= pixel_bytes ? row[i - pixel_bytes] : 0));
        up[i] = std::uint8_t(row[i] - above[i]);
    }
    // A tie goes to Sub.
    const bool use_up = cost(up, n) < cost(sub, n);
    out[0] = use_up ? filter_up : filter_sub;
    std::memcpy(out + 1, use_up ? up : sub, n);
}

png_rows::packed_band pack(const png_rows::band& b, std::size_t row_bytes) {
    png_rows::packed_band out;
    const std::size_t n = row_bytes;
    std::vector<std::uint8_t> filtered(std::size_t(b.count) * (n + 1)), sub(n), up(n);
    for (int j = 0; j < b.count; ++j) {
        const std::uint8_t* row = b.rows.data() + std::size_t(j) * n;
        // Filters work on raw rows, so the band's first row needs the copy kept in above; later
        // rows find theirs in the band itself.
        const std::uint8_t* above = j == 0 ? b.above.data() : row - n;
        filter_row(row, above, n, sub.data(), up.data(),
                   filtered.data() + std::size_t(j) * (n + 1));
    }
    out.filtered_bytes = filtered.size();
    out.adler = std::uint32_t(adler32(1, filtered.data(), uInt(filtered.size())));
    // The window of -15 below asks for raw deflate without header or checksum, since begin and
    // finish write those once for the whole picture.
    z_stream z{};
    // The fastest compression: a whole map at 32 pixels a tile is a billion pixels.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        out.error = "out of memory for the PNG writer";
        return out;
    }
    // A single deflate call has to take all the input, so the buffer is sized for the worst case,
    // with some room for the flush marker.
    out.deflated.resize(deflateBound(&z, uLong(filtered.size())) + 16);
    z.next_in = filtered.data();
    z.avail_in = uInt(filtered.size());
    z.next_out = out.deflated.data();
    z.avail_out = uInt(out.deflated.size());
    // Only the last band may carry the final-block mark, because a reader stops there. A sync
    // flush ends on a whole byte, so the next band can follow directly.
    const int r = deflate(&z, b.last ? Z_FINISH : Z_SYNC_FLUSH);
    if ((b.last ? r != Z_STREAM_END : r != Z_OK) || z.avail_in != 0)
        out.error = "the PNG data could not be compressed";
    out.deflated.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

} // namespace

// A count of 0 or less means one thread per core, or one when the system cannot tell.
png_rows::png_rows(int threads, std::size_t band_bytes)
    : threads_(threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()))),
      band_bytes_(band_bytes) {}

png_rows::~png_rows() {
    for (auto& f : in_flight_)
        f.wait();
}

bool png_rows::write_chunk(const char* type, const std::uint8_t* data, std::size_t n,
                           std::string& reason) {
    std::uint8_t head[8];
    put_u32(head, std::uint32_t(n));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    // Skipped for IEND, which has no data: crc32 with a null pointer returns its starting value
    // and would lose the type's part.
    if (n != 0)
        crc = crc32(crc, data, uInt(n));
    std::uint8_t tail[4];
    put_u32(tail, std::uint32_t(crc));
    // Cleared so that write_failure cannot report an older error.
    errno = 0;
    if (std::fwrite(head, 1, 8, file_) != 8 || (n != 0 && std::fwrite(data, 1, n, file_) != n) ||
        std::fwrite(tail, 1, 4, file_) != 4) {
        reason = write_failure();
        failed_ = true;
        return false;
    }
    return true;
}

bool png_rows::begin(std::FILE* file, int width, int height, std::string& reason) {
    file_ = file;
    if (width < 1 || height < 1) {
        reason = "the picture has no pixels";
        return false;
    }
    row_bytes_ = std::size_t(width) * pixel_bytes;
    rows_left_ = height;
    // Whole rows only, and at least one: 3000 bytes a row in bands of 1000000 bytes gives 333
    // rows.
    band_rows_ = int(std::max<std::size_t>(1, band_bytes_ / row_bytes_));
    // PNG takes the row above the first as zeros.
    previous_row_.assign(row_bytes_, 0);
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    errno = 0;
    if (std::fwrite(signature, 1, 8, file_) != 8) {
        reason = write_failure();
        return false;
    }
    // Width, height, 8 bits, RGB, deflate, adaptive filters, not interlaced.
    std::uint8_t header[13] = {};
    put_u32(header, std::uint32_t(width));
    put_u32(header + 4, std::uint32_t(height));
    header[8] = 8;
    header[9] = 2;
    // Read as one number the two bytes are 30721, a multiple of 31 as zlib requires, so neither
    // can change alone.
    static const std::uint8_t zlib_header[2] = {0x78, 0x01}; // deflate, 32 KiB window, fastest
    return write_chunk("IHDR", header, sizeof header, reason) &&
           write_chunk("IDAT", zlib_header, sizeof zlib_header, reason);
}

bool png_rows::write_row(const std::uint8_t* rgb, std::string& reason) {
    if (failed_ || rows_left_ <= 0) {
        reason = failed_ ? "write error" : "more rows than the picture has";
        return false;
    }
    if (!gathering_) {
        gathering_.reset(new band);
        gathering_->above = previous_row_;
        gathering_->rows.reserve(std::size_t(std::min(band_rows_, rows_left_)) * row_bytes_);
    }
    band& b = *gathering_;
    b.rows.insert(b.rows.end(), rgb, rgb + row_bytes_);
    ++b.count;
    --rows_left_;
    if (b.count < band_rows_ && rows_left_ > 0)
        return true;
    // Kept for the next band's first row, which can then be filtered without waiting for this
    // band.
    previous_row_.assign(rgb, rgb + row_bytes_);
    return hand_over(rows_left_ == 0, reason);
}

bool png_rows::hand_over(bool last, std::string& reason) {
    // The task shares ownership, so the band outlives this call; releasing gathering_ makes the
    // next write_row start a new one.
    std::shared_ptr<band> b(gathering_.release());
    b->last = last;
    const std::size_t n = row_bytes_;
    if (threads_ == 1) {
        std::promise<packed_band> done;
        done.set_value(pack(*b, n));
        in_flight_.push_back(done.get_future());
    } else {
        in_flight_.push_back(std::async(std::launch::async, [b, n] { return pack(*b, n); }));
    }
    // Bounds the memory in use: with 4 threads up to 8 bands wait, and a ninth makes the caller
    // wait for the oldest. The last band drains the queue, which finish relies on.
    while (in_flight_.size() > std::size_t(2 * threads_) || (last && !in_flight_.empty()))
        if (!write_oldest(reason))
            return false;
    return true;
}

bool png_rows::write_oldest(std::string& reason) {
    const packed_band p = in_flight_.front().get();
    in_flight_.pop_front();
    if (!p.error.empty()) {
        reason = p.error;
        failed_ = true;
        return false;
    }
    // Gives the checksum of all bytes so far from the two parts and the length of the second, so
    // bands must be combined in picture order.
    adler_ = std::uint32_t(adler32_combine(adler_, p.adler, z_off_t(p.filtered_bytes)));
    return write_chunk("IDAT", p.deflated.data(), p.deflated.size(), reason);
}

// No rows left means the last band has been written, so adler_ now covers the whole picture and
// can close the zlib stream.
bool png_rows::finish(std::string& reason) {
    if (failed_) {
        reason = "write error";
        return false;
    }
    if (rows_left_ != 0) {
        reason = "fewer rows than the picture has";
        return false;
    }
    std::uint8_t checksum[4];
    put_u32(checksum, adler_);
    return write_chunk("IDAT", checksum, sizeof checksum, reason) &&
           write_chunk("IEND", nullptr, 0, reason);
}
