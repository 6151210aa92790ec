// The bytes of an archive as the reader takes them: a block in memory, or a bzip2 stream
// decompressed piece by piece as the reader asks for it, never held whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <istream>
#include <memory>
#include <streambuf>

namespace persist {

class archive_input : public std::streambuf {
public:
    // Puts up to n compressed bytes at out; returns how many, 0 at the end.
    using source = std::function<std::size_t(char* out, std::size_t n)>;

    // Over a block of archive bytes that must outlive the input.
    archive_input(const char* data, std::size_t size);
    // Over the bzip2 stream (or streams, one after another) that compressed yields. More
    // than limit decompressed bytes throw damaged_file, and so does a damaged stream; an
    // empty source holds no bytes at all.
    archive_input(source compressed, std::uint64_t limit);
    ~archive_input() override;
    archive_input(const archive_input&) = delete;
    archive_input& operator=(const archive_input&) = delete;

    // The next n bytes in one piece, not consumed; null when the input ends first.
    const char* peek(std::size_t n) {
        return std::size_t(egptr() - gptr()) >= n || fill(n) ? gptr() : nullptr;
    }
    // Whether n more bytes are there: reads ahead as far as needed, keeping at most the
    // bytes asked for (a count beyond the limit reads to the end without keeping any).
    bool holds(std::uint64_t n);
    // Consumes the next n bytes when they equal bytes.
    bool take_if(const char* bytes, std::size_t n) {
        const char* next = peek(n);
        if (!next || std::memcmp(next, bytes, n) != 0)
            return false;
        setg(eback(), gptr() + n, egptr());
        return true;
    }
    // Consumes the repeats of the n bytes of pattern that come next, at most max; returns
    // how many.
    std::size_t take_repeats(const char* pattern, std::size_t n, std::size_t max) {
        std::size_t count = 0;
        while (count < max && peek(n)) {
            const char* next = gptr();
            const char* end = egptr();
            while (count < max && std::size_t(end - next) >= n &&
                   std::memcmp(next, pattern, n) == 0) {
                next += n;
                ++count;
            }
            setg(eback(), const_cast<char*>(next), egptr());
            if (std::size_t(end - next) >= n)
                break; // something else comes next
        }
        return count;
    }
    // Reads to the end of the input, so that the stream's end and checksums are checked;
    // returns how many bytes were left unread. The stream that holds the last byte read
    // must end whole; from the first later part that is no sound bzip2 stream (not
    // bzip2 at all, damaged, cut, or beyond the limit) the rest counts in compressed
    // bytes, not as an error, since the data read is intact.
    std::uint64_t finish();

protected:
    int_type underflow() override;
    // Long reads past the buffered bytes are decompressed straight into s.
    std::streamsize xsgetn(char* s, std::streamsize n) override;

private:
    struct decompressor;

    // Makes at least want bytes readable from gptr(); false when the input ends first.
    bool fill(std::size_t want);
    // Decompresses up to room bytes (at least one) to out; 0 once the input has ended.
    std::size_t decompress(char* out, std::size_t room);

    std::unique_ptr<decompressor> bz_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::uint64_t produced_ = 0; // decompressed bytes so far
    std::uint64_t limit_ = 0;
    bool ended_ = false;
};

// Reads the archive in the bzip2 stream of compressed through parse. A damaged stream's
// own error comes first: when parse fails, the rest is still read and its error, if any,
// is thrown instead. After parse, the rest of the stream is read and checked too.
void parse_bzip2(std::istream& compressed, std::uint64_t limit,
                 const std::function<void(archive_input&)>& parse);
void parse_bzip2(const char* data, std::size_t size, std::uint64_t limit,
                 const std::function<void(archive_input&)>& parse);

} // namespace persist
