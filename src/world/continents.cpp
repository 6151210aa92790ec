// The continent phase of the map generator: land grown from random seeds over a frontier
// of neighbours, with coasts around every land tile.
#include "world/fixed_divisor.hpp"
#include "world/generator_phases.hpp"
#include "world/map.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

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

// The continents of one generation. A position is numbered on the grid, widened by a
// margin of columns on each side when columns do not wrap: a continent may wander off
// such an edge (nothing is written there, but it goes on growing). Positions beyond the
// margin are rare; they are kept in a side table. The coast needs the first column on
// each side, so the margin is at least one. A frontier entry is a position number
// or, with far_entry set, an index into the side table.
class continent_grower {
public:
    continent_grower(map& m, int margin)
        : m_(m), w_(m.size_x()), h_(m.size_y()), margin_(m.x_wrap ? 0 : std::max(margin, 1)),
          row_(w_ + 2 * margin_), rows_(std::uint32_t(row_)), visited_(std::size_t(row_) * h_),
          land_(visited_), sea_(m.resconf.first_of_class(class_sea)),
          land_terrain_(m.resconf.first_of_class(class_land)),
          // Land that counts as ocean could be turned into coast again by a later tile,
          // so only then is every tile written as it is reached.
          write_at_once_(m.resconf.is_ocean(land_terrain_)) {}

    void grow_all() {
        const int n = w_ * h_;
        for (int k = 0; k < n / 800; ++k) {
            const int x = std::rand() % w_;
            const int y = std::rand() % (h_ - 20) + 10;
            if (write_at_once_) {
                m_.set_terrain(x, y, land_terrain_);
                m_.make_coast_around(x, y, sea_);
            }
            const int steps = std::rand() % (n / 10);
            grow(number(coord(x, y)), steps);
            visited_.add_to(land_);
        }
        if (!write_at_once_)
            write_terrain();
    }

private:
    static constexpr std::uint32_t far_entry = std::uint32_t(1) << 30;

    void grow(std::uint32_t seed, int steps) {
        frontier_.clear();
        far_.clear();
        far_visited_.clear();
        visited_.clear();
        frontier_.push_back(seed);
        fixed_divisor pick(1);
        for (int pass = 0; pass <= steps && frontier_.size() != 0; ++pass) {
            const std::size_t cell = frontier_.locate(pick.remainder(std::uint32_t(std::rand())));
            const std::uint32_t reached = frontier_[cell];
            if (reached & far_entry ? !far_visited_.insert(far_[reached & ~far_entry]).second
                                    : visited_.test(reached))
                continue;
            frontier_.erase(cell);
            if (reached & far_entry)
                grow_around(far_[reached & ~far_entry]);
            else
                grow_around(reached);
            if (frontier_.size() != 0)
                pick.set(frontier_.size());
        }
    }

    // A position on the widened grid is reached: it is land, and its unvisited neighbours
    // join the frontier (left and right folded when columns wrap, up and down inside).
    void grow_around(std::uint32_t p) {
        visited_.set(p);
        const int y = int(rows_.quotient(p));
        const int x = int(p - std::uint32_t(y) * rows_.divisor()) - margin_;
        if (write_at_once_)
            write_land(coord(x, y));
        if (!m_.x_wrap) { // before the room is taken: these may go to the side table
            add_position(coord(x - 1, y));
            add_position(coord(x + 1, y));
        }
        std::uint32_t spare[4];
        std::uint32_t* const room = frontier_.room_for_four();
        std::uint32_t* const next = room ? room : spare; // the unvisited neighbours, in order
        unsigned count = 0;
        auto keep = [&](std::uint32_t q) {
            next[count] = q;
            count += !visited_.test(q);
        };
        if (m_.x_wrap) {
            keep(x == 0 ? p + std::uint32_t(w_ - 1) : p - 1);
            keep(x == w_ - 1 ? p - std::uint32_t(w_ - 1) : p + 1);
        }
        if (y > 0)
            keep(p - std::uint32_t(row_));
        if (y < h_ - 1)
            keep(p + std::uint32_t(row_));
        if (room)
            frontier_.commit(count);
        else
            frontier_.append(spare, count);
    }
    // The same for a position beyond the margin (never on a grid whose columns wrap).
    void grow_around(coord s) { // a copy: adding positions may move the side table
        add_position(coord(s.x - 1, s.y));
        add_position(coord(s.x + 1, s.y));
        if (s.y > 0)
            add_position(coord(s.x, s.y - 1));
        if (s.y < h_ - 1)
            add_position(coord(s.x, s.y + 1));
    }
    void write_land(const coord& s) {
        m_.terrain.set(s.x, s.y, land_terrain_);
        m_.make_coast_around(s.x, s.y, sea_);
    }

    void add(std::uint32_t p) {
        if (!visited_.test(p))
            frontier_.push_back(p);
    }
    void add_position(const coord& c) {
        if (on_widened_grid(c))
            add(number_on_grid(c));
        else if (far_visited_.count(c) == 0)
            frontier_.push_back(number(c));
    }
    bool on_widened_grid(const coord& c) const {
        return c.x >= -margin_ && c.x < w_ + margin_ && c.y >= 0 && c.y < h_;
    }
    std::uint32_t number_on_grid(const coord& c) const {
        return std::uint32_t(c.x + margin_) + std::uint32_t(c.y) * std::uint32_t(row_);
    }
    std::uint32_t number(const coord& c) {
        if (on_widened_grid(c))
            return number_on_grid(c);
        far_.push_back(c);
        return far_entry | std::uint32_t(far_.size() - 1);
    }

    // Every tile reached is land; every ocean tile next to one (the eight neighbours,
    // folded as the map folds, the margin columns included) is coast. Land is never
    // turned into coast and coast never back, so the order in which tiles were reached
    // does not matter.
    void write_terrain() {
        const bool coast = m_.resconf.is_ocean(m_.resconf.first_of_class(class_ocean));
        // Per row, as bits: land there, and land at the column or one of the two beside it.
        const std::size_t words = std::size_t(w_ + 2 + 63) / 64;
        std::vector<std::uint64_t> here(std::size_t(h_) * words), across(here.size());
        std::vector<std::uint64_t> wide(words); // columns -1 .. w, folded
        for (int y = 0; y < h_; ++y) {
            std::fill(wide.begin(), wide.end(), 0);
            land_.copy_bits(number_on_grid(coord(0, y)), std::size_t(w_), wide.data());
            shift_up(wide, 1);
            set_bit(wide, 0, land_at(-1, y));
            set_bit(wide, std::size_t(w_) + 1, land_at(w_, y));
            std::uint64_t* h = &here[std::size_t(y) * words];
            std::uint64_t* a = &across[std::size_t(y) * words];
            for (std::size_t k = 0; k < words; ++k) {
                const std::uint64_t next = k + 1 < words ? wide[k + 1] : 0;
                const std::uint64_t by1 = wide[k] >> 1 | next << 63;
                const std::uint64_t by2 = wide[k] >> 2 | next << 62;
                h[k] = by1;
                a[k] = wide[k] | by1 | by2;
            }
            keep_columns(h, words);
            keep_columns(a, words);
        }
        int* cells = m_.terrain.data.get();
        for (int y = 0; y < h_; ++y) {
            const std::uint64_t* land = &here[std::size_t(y) * words];
            const std::uint64_t* above = row_of(across, y - 1, words);
            const std::uint64_t* below = row_of(across, y + 1, words);
            int* row = &cells[std::size_t(y) * std::size_t(w_)];
            for (std::size_t k = 0; k < words; ++k) {
                std::uint64_t sea = across[std::size_t(y) * words + k] | (above ? above[k] : 0) |
                                    (below ? below[k] : 0);
                sea = coast ? sea & ~land[k] : 0;
                for (std::uint64_t bits = land[k]; bits != 0; bits &= bits - 1)
                    row[k * 64 + std::size_t(__builtin_ctzll(bits))] = land_terrain_;
                for (; sea != 0; sea &= sea - 1)
                    row[k * 64 + std::size_t(__builtin_ctzll(sea))] = sea_;
            }
        }
    }
    // Land at column x (folded as the map folds columns) of row y.
    bool land_at(int x, int y) const {
        if (m_.x_wrap)
            x = x < 0 ? x + w_ : (x >= w_ ? x - w_ : x);
        return land_.test(number_on_grid(coord(x, y)));
    }
    static void shift_up(std::vector<std::uint64_t>& bits, unsigned by) {
        for (std::size_t k = bits.size(); k-- > 0;)
            bits[k] = bits[k] << by | (k > 0 ? bits[k - 1] >> (64 - by) : 0);
    }
    static void set_bit(std::vector<std::uint64_t>& bits, std::size_t i, bool on) {
        bits[i / 64] |= std::uint64_t(on) << (i % 64);
    }
    // Clears the bits beyond the last column.
    void keep_columns(std::uint64_t* row, std::size_t words) const {
        for (std::size_t k = 0; k < words; ++k) {
            const std::size_t first = k * 64;
            if (first >= std::size_t(w_))
                row[k] = 0;
            else if (std::size_t(w_) - first < 64)
                row[k] &= (std::uint64_t(1) << (std::size_t(w_) - first)) - 1;
        }
    }
    // Row y of a grid of bit rows, folded as the map folds rows; null off the grid.
    const std::uint64_t* row_of(const std::vector<std::uint64_t>& rows, int y,
                                std::size_t words) const {
        y = m_.wrap_y(y);
        return y >= 0 && y < h_ ? &rows[std::size_t(y) * words] : nullptr;
    }

    map& m_;
    const int w_;
    const int h_;
    const int margin_;
    const int row_;
    const fixed_divisor rows_; // by the widened row length
    position_bits visited_;    // this continent's
    position_bits land_;       // every continent's
    const int sea_;
    const int land_terrain_;
    const bool write_at_once_;
    frontier_sequence frontier_;
    std::vector<coord> far_;
    std::set<coord> far_visited_;
};

} // namespace

void grow_continents(map& m, int margin) {
    continent_grower(m, margin).grow_all();
}
