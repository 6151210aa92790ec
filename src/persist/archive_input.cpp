// Decompressing an archive's bzip2 stream as the reader goes, with libbz2, into a buffer
// that holds only the bytes not yet read (or asked for ahead).
#include "persist/archive_input.hpp"

#include "persist/checked_iarchive.hpp"

#include <bzlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace persist {

namespace {

// Decompressed bytes made readable at once, and compressed bytes read at once.
constexpr std::size_t piece = std::size_t(1) << 16;

const char* const damaged_stream = "file is damaged: its compressed data cannot be read";

} // namespace

// The libbz2 state over the source; a new stream starts where one ends and input is left.
struct archive_input::decompressor {
    source compressed;
    bz_stream stream{};
    bool open = false;
    bool stream_ended = false;
    bool source_ended = false;
    bool faulty = false;             // the data failed, not the reading of it
    unsigned streams = 0;            // streams started so far
    std::uint64_t taken = 0;         // compressed bytes the source gave
    std::uint64_t stream_start = 0;  // where the current stream began among them
    std::uint64_t produced_then = 0; // decompressed bytes before it
    std::unique_ptr<char[]> in{new char[piece]};

    explicit decompressor(source s) : compressed(std::move(s)) {}
    ~decompressor() {
        if (open)
            BZ2_bzDecompressEnd(&stream);
    }
    // Starts a stream on the input that is left.
    void start(std::uint64_t produced) {
        char* next_in = stream.next_in;
        const unsigned avail_in = stream.avail_in;
        if (open)
            BZ2_bzDecompressEnd(&stream);
        stream = bz_stream{};
        open = false;
        if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK)
            throw std::bad_alloc();
        open = true;
        stream_ended = false;
        stream.next_in = next_in;
        stream.avail_in = avail_in;
        ++streams;
        stream_start = taken - avail_in;
        produced_then = produced;
    }
    // The compressed bytes from the current stream's start to the source's end.
    std::uint64_t rest_from_stream_start() {
        while (!source_ended) {
            const std::size_t n = compressed(in.get(), piece);
            source_ended = n == 0;
            taken += n;
        }
        return taken - stream_start;
    }
    // Input for the decompressor; false at the end of the source.
    bool refill() {
        if (stream.avail_in != 0)
            return true;
        if (source_ended)
            return false;
        const std::size_t n = compressed(in.get(), piece);
        if (n == 0) {
            source_ended = true;
            return false;
        }
        taken += n;
        stream.next_in = in.get();
        stream.avail_in = unsigned(n);
        return true;
    }
};

archive_input::archive_input(const char* data, std::size_t size) : ended_(true) {
    char* p = const_cast<char*>(data);
    setg(p, p, p + size);
}

archive_input::archive_input(source compressed, std::uint64_t limit)
    : bz_(new decompressor(std::move(compressed))), buffer_(new char[piece]), capacity_(piece),
      limit_(limit) {
    setg(buffer_.get(), buffer_.get(), buffer_.get());
}

archive_input::~archive_input() = default;

bool archive_input::holds(std::uint64_t n) {
    const std::size_t avail = std::size_t(egptr() - gptr());
    if (n <= avail)
        return true;
    if (ended_)
        return false;
    if (n - avail > limit_ - produced_) {
        // More than the limit lets come: only the end of the stream can tell which error.
        finish();
        return false;
    }
    return fill(std::size_t(n));
}

std::uint64_t archive_input::finish() {
    std::uint64_t left = std::uint64_t(egptr() - gptr());
    if (!bz_)
        return left;
    decompressor& d = *bz_;
    const unsigned last_read = d.streams; // the stream that holds the last byte read
    try {
        while (!ended_)
            left += decompress(buffer_.get(), capacity_); // what was not read is dropped
    } catch (const damaged_file&) {
        // The stream of the last byte read ended whole once a later one began: what
        // follows it is no sound bzip2 stream, so its bytes count as they are.
        if (!d.faulty || last_read == 0 || d.streams == last_read)
            throw;
        left -= produced_ - d.produced_then;
        left += d.rest_from_stream_start();
    }
    setg(buffer_.get(), buffer_.get(), buffer_.get());
    return left;
}

archive_input::int_type archive_input::underflow() {
    if (gptr() < egptr() || fill(1))
        return traits_type::to_int_type(*gptr());
    return traits_type::eof();
}

std::streamsize archive_input::xsgetn(char* s, std::streamsize n) {
    std::size_t wanted = std::size_t(n);
    std::size_t done = std::min(wanted, std::size_t(egptr() - gptr()));
    if (done != 0) {
        std::memcpy(s, gptr(), done);
        setg(eback(), gptr() + done, egptr());
    }
    // What is left of a long read goes past the buffer; short ones refill it.
    while (done < wanted && wanted - done >= piece && !ended_ && gptr() == egptr()) {
        const std::size_t got = decompress(s + done, wanted - done);
        if (got == 0)
            break;
        done += got;
    }
    while (done < wanted && fill(1)) {
        const std::size_t k = std::min(wanted - done, std::size_t(egptr() - gptr()));
        std::memcpy(s + done, gptr(), k);
        setg(eback(), gptr() + k, egptr());
        done += k;
    }
    return std::streamsize(done);
}

bool archive_input::fill(std::size_t want) {
    const std::size_t avail = std::size_t(egptr() - gptr());
    if (avail >= want)
        return true;
    if (ended_)
        return false;
    // The unread bytes move to the front of a buffer with room for want.
    if (want > capacity_) {
        std::unique_ptr<char[]> bigger(new char[want]);
        std::memcpy(bigger.get(), gptr(), avail);
        buffer_ = std::move(bigger);
        capacity_ = want;
    } else if (avail != 0) {
        std::memmove(buffer_.get(), gptr(), avail);
    }
    setg(buffer_.get(), buffer_.get(), buffer_.get() + avail);
    // Only as far ahead as asked, or one piece: the bytes are read while they are in cache.
    const std::size_t end = std::max(want, std::min(capacity_, piece));
    while (std::size_t(egptr() - gptr()) < want) {
        const std::size_t got = decompress(egptr(), end - std::size_t(egptr() - gptr()));
        if (got == 0)
            return false;
        setg(eback(), gptr(), egptr() + got);
    }
    return true;
}

std::size_t archive_input::decompress(char* out, std::size_t room) {
    decompressor& d = *bz_;
    try {
        for (;;) {
            const bool has_input = d.refill();
            if (!d.open || d.stream_ended) {
                if (!has_input) {
                    ended_ = true; // every stream ended, or there was none at all
                    return 0;
                }
                d.start(produced_);
            }
            const unsigned span = unsigned(std::min<std::size_t>(room, UINT_MAX));
            d.stream.next_out = out;
            d.stream.avail_out = span;
            const int rc = BZ2_bzDecompress(&d.stream);
            const std::size_t got = span - d.stream.avail_out;
            d.faulty = true;
            if (got > limit_ - produced_)
                throw damaged_file("file holds more data than a map or game can");
            if (rc == BZ_STREAM_END)
                d.stream_ended = true;
            else if (rc != BZ_OK || (got == 0 && !has_input))
                throw damaged_file(damaged_stream); // bad data, or the file ends inside a stream
            d.faulty = false;
            produced_ += got; // counted only once returned
            if (got != 0)
                return got;
        }
    } catch (...) {
        ended_ = true; // nothing more is read after an error
        throw;
    }
}

namespace {

void parse_through(archive_input& in, const std::function<void(archive_input&)>& parse) {
    try {
        parse(in);
    } catch (...) {
        in.finish(); // throws the stream's own error when it has one
        throw;
    }
    in.finish();
}

} // namespace

void parse_bzip2(std::istream& compressed, std::uint64_t limit,
                 const std::function<void(archive_input&)>& parse) {
    archive_input in(
        [&compressed](char* out, std::size_t n) {
            compressed.read(out, std::streamsize(n));
            if (compressed.bad())
                throw damaged_file(damaged_stream);
            return std::size_t(compressed.gcount());
        },
        limit);
    parse_through(in, parse);
}

void parse_bzip2(const char* data, std::size_t size, std::uint64_t limit,
                 const std::function<void(archive_input&)>& parse) {
    std::size_t offset = 0;
    archive_input in(
        [&](char* out, std::size_t n) {
            n = std::min(n, size - offset);
            if (n != 0)
                std::memcpy(out, data + offset, n);
            offset += n;
            return n;
        },
        limit);
    parse_through(in, parse);
}

} // namespace persist
