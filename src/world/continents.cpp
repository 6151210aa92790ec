// The continent phase of the map generator: land grown from random seeds over a frontier
// of neighbours, with coasts around every land tile.
#include "world/generator_phases.hpp"
#include "world/map.hpp"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

// The growing edge of a continent: a sequence of at most capacity appends from which any
// element can be taken out by its index, keeping the order of the rest. The remaining slots
// are bits, counted per 64-bit word and per block of 32 words, so finding the i-th one walks
// a few small arrays that stay in the cache.
class frontier_list {
public:
    explicit frontier_list(std::size_t capacity)
        : capacity_(capacity), bits_(capacity / 64 + 1, 0), word_counts_(bits_.size(), 0),
          block_counts_(bits_.size() / words_per_block + 1, 0) {
        slots_.reserve(capacity);
    }
    std::size_t size() const { return alive_; }
    bool empty() const { return alive_ == 0; }
    void push_back(const coord& c) {
        if (slots_.size() >= capacity_)
            return; // beyond the capacity asked for; the generator never gets here
        const std::size_t slot = slots_.size();
        slots_.push_back(c);
        bits_[slot / 64] |= std::uint64_t(1) << (slot % 64);
        ++word_counts_[slot / 64];
        ++block_counts_[slot / 64 / words_per_block];
        ++alive_;
    }
    // The slot of the i-th remaining element (0-based).
    std::size_t find(std::size_t i) const {
        std::size_t block = 0;
        while (i >= block_counts_[block])
            i -= block_counts_[block++];
        std::size_t word = block * words_per_block;
        while (i >= word_counts_[word])
            i -= word_counts_[word++];
        std::uint64_t bits = bits_[word];
        for (; i > 0; --i)
            bits &= bits - 1; // drop the lowest remaining slot
        return word * 64 + std::size_t(__builtin_ctzll(bits));
    }
    const coord& at_slot(std::size_t slot) const { return slots_[slot]; }
    void erase_slot(std::size_t slot) {
        bits_[slot / 64] &= ~(std::uint64_t(1) << (slot % 64));
        --word_counts_[slot / 64];
        --block_counts_[slot / 64 / words_per_block];
        --alive_;
    }

private:
    static constexpr std::size_t words_per_block = 32;
    std::size_t capacity_;
    std::vector<coord> slots_;
    std::vector<std::uint64_t> bits_;
    std::vector<std::size_t> word_counts_;
    std::vector<std::size_t> block_counts_;
    std::size_t alive_ = 0;
};

// The visited positions of one continent: a stamp per tile on the grid, an ordered set
// for the positions beyond a column edge that does not wrap.
class visited_set {
public:
    visited_set(int w, int h) : w_(w), h_(h), stamps_(std::size_t(w) * std::size_t(h), 0) {}
    void next_continent() {
        ++stamp_;
        off_grid_.clear();
    }
    bool contains(const coord& c) const {
        if (on_grid(c))
            return stamps_[index(c)] == stamp_;
        return off_grid_.count(c) != 0;
    }
    void insert(const coord& c) {
        if (on_grid(c))
            stamps_[index(c)] = stamp_;
        else
            off_grid_.insert(c);
    }

private:
    bool on_grid(const coord& c) const { return c.x >= 0 && c.y >= 0 && c.x < w_ && c.y < h_; }
    std::size_t index(const coord& c) const { return std::size_t(c.x) + std::size_t(c.y) * w_; }
    int w_;
    int h_;
    unsigned stamp_ = 0;
    std::vector<unsigned> stamps_;
    std::set<coord> off_grid_;
};

} // namespace

void grow_continents(map& m) {
    const int w = m.size_x();
    const int h = m.size_y();
    const int n = w * h;
    const int sea = m.resconf.first_of_class(class_sea);
    const int land = m.resconf.first_of_class(class_land);
    visited_set visited(w, h);
    for (int k = 0; k < n / 800; ++k) {
        int x = std::rand() % w;
        int y = std::rand() % (h - 20) + 10;
        m.set_terrain(x, y, land);
        m.make_coast_around(x, y, sea);
        const int steps = std::rand() % (n / 10);
        frontier_list frontier(4 * std::size_t(steps) + 5); // four per pass, and the seed
        frontier.push_back(coord(x, y));
        visited.next_continent();
        for (int pass = 0; pass <= steps && !frontier.empty(); ++pass) {
            const std::size_t slot = frontier.find(std::size_t(std::rand()) % frontier.size());
            const coord s = frontier.at_slot(slot);
            if (visited.contains(s))
                continue;
            visited.insert(s);
            frontier.erase_slot(slot);
            m.terrain.set(s.x, s.y, land);
            m.make_coast_around(s.x, s.y, sea);
            const coord next[4] = {coord(m.x_wrap ? m.wrap_x(s.x - 1) : s.x - 1, s.y),
                                   coord(m.x_wrap ? m.wrap_x(s.x + 1) : s.x + 1, s.y),
                                   coord(s.x, s.y - 1), coord(s.x, s.y + 1)};
            const bool wanted[4] = {true, true, s.y > 0, s.y < h - 1};
            for (int i = 0; i < 4; ++i)
                if (wanted[i] && !visited.contains(next[i]))
                    frontier.push_back(next[i]);
        }
    }
}
