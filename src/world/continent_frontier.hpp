// The frontier of a growing continent and the bit grids it marks, for the continent
// phase of the map generator.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The frontier of one continent: a sequence of entries from which any one can be taken
// out by its position, keeping the order of the rest. Entries sit in blocks of fixed
// capacity, so taking one out moves at most a block; the blocks are packed again before
// the removals since the last packing fill a block, so the entry at a position lies in
// the block it would have in packed blocks or in the next one.
class frontier_sequence {
public:
    void clear() {
        cells_.clear();
        counts_.clear();
        starts_.clear();
        size_ = 0;
        removed_ = 0;
    }
    std::uint32_t size() const { return size_; }
    // The cell of the entry at position i (below size()).
    std::size_t locate(std::uint32_t i) const {
        std::size_t b = i / capacity;
        b += b + 1 < starts_.size() && starts_[b + 1] <= i;
        return b * capacity + (i - starts_[b]);
    }
    std::uint32_t operator[](std::size_t cell) const { return cells_[cell]; }
    void erase(std::size_t cell) {
        const std::size_t b = cell / capacity;
        std::uint32_t* first = &cells_[b * capacity];
        std::copy(first + (cell - b * capacity) + 1, first + counts_[b],
                  first + (cell - b * capacity));
        --counts_[b];
        for (std::size_t k = b + 1; k < starts_.size(); ++k)
            --starts_[k];
        --size_;
        if (++removed_ == capacity)
            pack();
    }
    // Room for four entries after the last, written there before commit keeps the first
    // count of them; null when the last block has no room for four. Writing in place
    // spares a copy through a small array, whose four-byte stores a wider load of the
    // copy cannot take over.
    std::uint32_t* room_for_four() {
        if (counts_.empty() || counts_.back() + 4 > capacity)
            return nullptr;
        return &cells_[(counts_.size() - 1) * capacity + counts_.back()];
    }
    void commit(unsigned count) {
        counts_.back() += count;
        size_ += count;
    }
    void append(const std::uint32_t* entries, unsigned count) {
        for (unsigned k = 0; k < count; ++k)
            push_back(entries[k]);
    }
    void push_back(std::uint32_t entry) {
        if (counts_.empty() || counts_.back() == capacity) {
            cells_.resize(cells_.size() + capacity);
            counts_.push_back(0);
            starts_.push_back(size_);
        }
        cells_[(counts_.size() - 1) * capacity + counts_.back()++] = entry;
        ++size_;
    }

private:
    static constexpr std::uint32_t capacity = 256;
    // Every block full but the last, in the same order.
    void pack() {
        std::size_t to = 0;
        for (std::size_t b = 0; b < counts_.size(); ++b) {
            std::copy_n(&cells_[b * capacity], counts_[b], &cells_[to]);
            to += counts_[b];
        }
        const std::size_t blocks = (size_ + capacity - 1) / capacity;
        cells_.resize(blocks * capacity);
        counts_.assign(blocks, capacity);
        starts_.resize(blocks);
        for (std::size_t b = 0; b < blocks; ++b)
            starts_[b] = std::uint32_t(b * capacity);
        if (blocks > 0)
            counts_.back() = size_ - starts_.back();
        removed_ = 0;
    }
    std::vector<std::uint32_t> cells_;
    std::vector<std::uint32_t> counts_; // entries per block
    std::vector<std::uint32_t> starts_; // position of each block's first entry
    std::uint32_t size_ = 0;
    std::uint32_t removed_ = 0; // since the last packing
};

// One bit per position of a grid.
class position_bits {
public:
    explicit position_bits(std::size_t count) : words_((count + 63) / 64, 0) {}
    bool test(std::uint32_t p) const { return words_[p >> 6] >> (p & 63) & 1; }
    void set(std::uint32_t p) { words_[p >> 6] |= std::uint64_t(1) << (p & 63); }
    void clear() { std::fill(words_.begin(), words_.end(), 0); }
    // count bits from bit first on, into out (whole words, the bits above count clear).
    void copy_bits(std::size_t first, std::size_t count, std::uint64_t* out) const {
        const std::size_t words = (count + 63) / 64;
        for (std::size_t k = 0; k < words; ++k) {
            const std::size_t p = first + k * 64, w = p / 64, b = p % 64;
            std::uint64_t v = words_[w] >> b;
            if (b != 0 && w + 1 < words_.size())
                v |= words_[w + 1] << (64 - b);
            out[k] = v;
        }
        if (count % 64 != 0)
            out[words - 1] &= (std::uint64_t(1) << (count % 64)) - 1;
    }
    // Sets in other every bit set here.
    void add_to(position_bits& other) const {
        for (std::size_t i = 0; i < words_.size(); ++i)
            other.words_[i] |= words_[i];
    }

private:
    std::vector<std::uint64_t> words_;
};
