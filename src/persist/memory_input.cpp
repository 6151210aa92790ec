// Decompression into memory and reading it back through a stream buffer.
#include "persist/memory_input.hpp"

#include "persist/checked_iarchive.hpp"

#include <boost/iostreams/filter/bzip2.hpp>
#include <boost/iostreams/filtering_stream.hpp>

#include <algorithm>

namespace persist {

// Inflates a bzip2 stream into a list of blocks held in memory and serves those blocks as a stream
// buffer without copying them. The read loop takes the free tail of the last block, reads straight
// into it and commits the count it got; only commit moves the fill mark, so reserving twice
// without it hands out the same bytes. The stream buffer then walks the blocks in order, keeping a
// running count from which remaining() is derived.
char* memory_chunks::reserve_tail(std::size_t& room) {
    if (chunks_.empty() || chunks_.back().used == chunks_.back().capacity) {
        // Sizes double from 64 KiB, so the fifth block reaches 1 MiB and later ones stay there.
        const std::size_t capacity =
            chunks_.empty() ? first_chunk : std::min(largest_chunk, 2 * chunks_.back().capacity);
        chunks_.push_back({std::unique_ptr<char[]>(new char[capacity]), capacity, 0});
    }
    chunk_block& last = chunks_.back();
    room = last.capacity - last.used;
    return last.data.get() + last.used;
}

void memory_chunks::commit(std::size_t n) {
    chunks_.back().used += n;
    size_ += n;
}

memory_streambuf::memory_streambuf(const memory_chunks& chunks)
    : chunks_(&chunks), total_(chunks.size()) {
    setg(nullptr, nullptr, nullptr);
}

memory_streambuf::memory_streambuf(const char* data, std::size_t size) : total_(size) {
    char* p = const_cast<char*>(data);
    setg(p, p, p + size);
}

bool memory_streambuf::take_if(const char* bytes, std::size_t n) {
    // Compares within the current chunk only, so false may also mean that the bytes straddle a
    // chunk border; nothing is consumed then.
    if (std::size_t(egptr() - gptr()) < n || !std::equal(bytes, bytes + n, gptr()))
        return false;
    gbump(int(n));
    return true;
}

memory_streambuf::int_type memory_streambuf::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (!chunks_)
        return traits_type::eof();
    // Counts the finished chunk before setg drops its bounds. At the end the pointers become null,
    // so further calls add 0 and remaining() stays right.
    consumed_ += std::uint64_t(egptr() - eback());
    while (next_chunk_ < chunks_->chunk_count()) {
        const std::size_t i = next_chunk_++;
        const std::size_t n = chunks_->chunk_length(i);
        if (n == 0)
            continue;
        char* p = const_cast<char*>(chunks_->chunk(i));
        setg(p, p, p + n);
        return traits_type::to_int_type(*p);
    }
    setg(nullptr, nullptr, nullptr);
    return traits_type::eof();
}

void decompress_bzip2(std::istream& compressed, std::uint64_t limit, memory_chunks& out) {
    namespace io = boost::iostreams;
    // An empty file holds no stream at all; the archive then reports the missing header.
    if (compressed.peek() == std::istream::traits_type::eof())
        return;
    io::filtering_istream in;
    in.push(io::bzip2_decompressor(false, 4096));
    in.push(compressed, 4096);
    for (;;) {
        std::size_t room = 0;
        char* tail = out.reserve_tail(room);
        in.read(tail, std::streamsize(room));
        const std::streamsize got = in.gcount();
        out.commit(std::size_t(got));
        if (out.size() > limit)
            throw damaged_file("file holds more data than a map or game can");
        // A short read means end or error. Data that ends exactly at a block's edge costs one more
        // round, which leaves an empty block that underflow skips.
        if (got < std::streamsize(room))
            break;
    }
    // The decompressor's errors end the read with the stream bad, not at its end.
    if (in.bad())
        throw damaged_file("file is damaged: its compressed data cannot be read");
}

} // namespace persist
