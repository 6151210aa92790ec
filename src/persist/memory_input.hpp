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
    static constexpr std::size_t chunk_size = std::size_t(1) << 20;

    // Room for up to chunk_size more bytes at the end; commit says how many were filled.
    char* reserve_tail(std::size_t& room);
    void commit(std::size_t n) { size_ += n; }
    std::uint64_t size() const { return size_; }
    std::size_t chunk_count() const { return chunks_.size(); }
    const char* chunk(std::size_t i) const { return chunks_[i].get(); }
    std::size_t chunk_length(std::size_t i) const;

private:
    std::vector<std::unique_ptr<char[]>> chunks_;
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
