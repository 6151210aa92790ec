// Decompressed archive bytes held in memory in fixed-size chunks (no reallocation while
// they grow), and a read buffer over them that knows how many bytes are left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>
#include <vector>

namespace persist {

class memory_chunks {
public:
    // Chunks grow from 64 KiB to 1 MiB, so small files take little room.
    static constexpr std::size_t first_chunk = std::size_t(1) << 16;
    static constexpr std::size_t largest_chunk = std::size_t(1) << 20;

    // Room for more bytes at the end; commit says how many of them were filled.
    char* reserve_tail(std::size_t& room);
    void commit(std::size_t n);
    std::uint64_t size() const { return size_; }
    std::size_t chunk_count() const { return chunks_.size(); }
    const char* chunk(std::size_t i) const { return chunks_[i].data.get(); }
    std::size_t chunk_length(std::size_t i) const { return chunks_[i].used; }

private:
    struct chunk_block {
        std::unique_ptr<char[]> data;
        std::size_t capacity;
        std::size_t used;
    };
    std::vector<chunk_block> chunks_;
    std::uint64_t size_ = 0;
};

class memory_streambuf : public std::streambuf {
public:
    // Over chunks that must outlive the buffer.
    explicit memory_streambuf(const memory_chunks& chunks);
    // Over one block of bytes that must outlive the buffer.
    memory_streambuf(const char* data, std::size_t size);

    std::uint64_t remaining() const {
        return total_ - (consumed_ + std::uint64_t(gptr() - eback()));
    }
    // Consumes the next n bytes when they equal bytes and lie in the current chunk.
    bool take_if(const char* bytes, std::size_t n);

protected:
    int_type underflow() override;

private:
    const memory_chunks* chunks_ = nullptr;
    std::size_t next_chunk_ = 0;
    std::uint64_t consumed_ = 0; // bytes of the chunks before the current one
    std::uint64_t total_ = 0;
};

// Reads all of a bzip2 stream into chunks; throws damaged_file when it holds more than
// limit bytes, and the decompressor's error when it is damaged.
void decompress_bzip2(std::istream& compressed, std::uint64_t limit, memory_chunks& out);

} // namespace persist
