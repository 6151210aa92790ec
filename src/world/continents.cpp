// The continent phase of the map generator: land grown from random seeds over a frontier
// of neighbours, with coasts around every land tile.
#include "world/continent_frontier.hpp"
#include "world/fixed_divisor.hpp"
#include "world/generator_phases.hpp"
#include "world/map.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The grid continents grow on: the map's, widened by a margin of columns on each side when
// columns do not wrap, since a continent may wander off such an edge (nothing is written
// there, but it goes on growing). A position is numbered on the widened grid. The coast
// needs the first column on each side, so the margin is at least one.
struct continent_grid {
    continent_grid(const map& m, int margin)
        : wrap(m.x_wrap), w(m.size_x()), h(m.size_y()), margin(wrap ? 0 : std::max(margin, 1)),
          row(w + 2 * this->margin), rows(std::uint32_t(row)) {}
    bool on_grid(const coord& c) const {
        return c.x >= -margin && c.x < w + margin && c.y >= 0 && c.y < h;
    }
    std::uint32_t number(const coord& c) const {
        return std::uint32_t(c.x + margin) + std::uint32_t(c.y) * std::uint32_t(row);
    }
    std::size_t positions() const { return std::size_t(row) * std::size_t(h); }

    const bool wrap;
    const int w;
    const int h;
    const int margin;
    const int row;
    const fixed_divisor rows; // by the widened row length
};

// Grows one continent at a time and keeps the land of all it grew. Positions beyond the
// margin are rare; they are kept in a side table. A frontier entry is a position number
// or, with far_entry set, an index into the side table. Land that counts as ocean could
// be turned into coast again by a later tile, so for such a ruleset a map is given, and
// every tile is written on it as it is reached.
class continent_grower {
public:
    continent_grower(const continent_grid& grid, map* write_at_once = nullptr)
        : grid_(grid), visited_(grid.positions()), land_(visited_), write_to_(write_at_once),
          sea_(write_at_once ? write_at_once->resconf.first_of_class(class_sea) : 0),
          land_terrain_(write_at_once ? write_at_once->resconf.first_of_class(class_land) : 0) {}

    // The continent from a tile of the map, over passes + 1 numbers from draw (it asks for
    // one a pass). The frontier never runs out first: the continent is smaller than the
    // grid, and a grid position next to it that is not land yet is in the frontier.
    template <class draw_number> void grow(const coord& seed, int passes, draw_number&& draw) {
        if (write_to_) {
            write_to_->set_terrain(seed.x, seed.y, land_terrain_);
            write_to_->make_coast_around(seed.x, seed.y, sea_);
        }
        frontier_.clear();
        far_.clear();
        far_visited_.clear();
        visited_.clear();
        frontier_.push_back(grid_.number(seed));
        fixed_divisor pick(1);
        for (int pass = 0; pass <= passes && frontier_.size() != 0; ++pass) {
            const std::size_t cell = frontier_.locate(pick.remainder(draw()));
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
        visited_.add_to(land_);
    }
    const position_bits& land() const { return land_; }

private:
    static constexpr std::uint32_t far_entry = std::uint32_t(1) << 30;

    // A position on the widened grid is reached: it is land, and its unvisited neighbours
    // join the frontier (left and right folded when columns wrap, up and down inside).
    void grow_around(std::uint32_t p) {
        visited_.set(p);
        const int y = int(grid_.rows.quotient(p));
        const int x = int(p - std::uint32_t(y) * grid_.rows.divisor()) - grid_.margin;
        if (write_to_) {
            write_to_->terrain.set(x, y, land_terrain_);
            write_to_->make_coast_around(x, y, sea_);
        }
        if (!grid_.wrap) { // before the room is taken: these may go to the side table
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
        const int w = grid_.w;
        if (grid_.wrap) {
            keep(x == 0 ? p + std::uint32_t(w - 1) : p - 1);
            keep(x == w - 1 ? p - std::uint32_t(w - 1) : p + 1);
        }
        if (y > 0)
            keep(p - std::uint32_t(grid_.row));
        if (y < grid_.h - 1)
            keep(p + std::uint32_t(grid_.row));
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
        if (s.y < grid_.h - 1)
            add_position(coord(s.x, s.y + 1));
    }

    void add_position(const coord& c) {
        if (grid_.on_grid(c)) {
            const std::uint32_t p = grid_.number(c);
            if (!visited_.test(p))
                frontier_.push_back(p);
        } else if (far_visited_.count(c) == 0) {
            far_.push_back(c);
            frontier_.push_back(far_entry | std::uint32_t(far_.size() - 1));
        }
    }

    const continent_grid& grid_;
    position_bits visited_; // this continent's
    position_bits land_;    // every continent's this grower grew
    map* const write_to_;
    const int sea_;
    const int land_terrain_;
    frontier_sequence frontier_;
    std::vector<coord> far_;
    std::set<coord> far_visited_;
};

// One continent to grow: its seed and the numbers its passes draw.
struct continent_job {
    coord seed;
    std::vector<std::uint32_t> numbers;
};

// Continents grown on worker threads. Each continent is grown from its seed and its own
// numbers alone, so only the drawing keeps rand's order: the caller draws them and hands
// each continent over, and the workers grow them in any order. Continents in flight are
// bounded, and so the numbers held.
class continent_workers {
public:
    continent_workers(const continent_grid& grid, unsigned threads) : grid_(grid) {
        try {
            for (unsigned i = 0; i < threads; ++i)
                threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) { // fewer threads, or none: see started()
        }
    }
    ~continent_workers() { finish(); }
    bool started() const { return !threads_.empty(); }

    // A job to fill, its numbers' room reused; waits while enough are in flight.
    std::unique_ptr<continent_job> next_job() {
        std::unique_lock<std::mutex> lock(mutex_);
        room_.wait(lock, [this] { return in_flight_ < 2 * threads_.size(); });
        ++in_flight_;
        if (spare_.empty())
            return std::make_unique<continent_job>();
        std::unique_ptr<continent_job> job = std::move(spare_.back());
        spare_.pop_back();
        return job;
    }
    void grow(std::unique_ptr<continent_job> job) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            waiting_.push_back(std::move(job));
        }
        work_.notify_one();
    }
    // Waits for every continent handed over; the land of all of them goes into land.
    void finish_into(position_bits& land) {
        finish();
        for (const position_bits& grown : lands_)
            grown.add_to(land);
    }

private:
    void finish() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        work_.notify_all();
        for (std::thread& t : threads_)
            t.join();
        threads_.clear();
    }
    void work() {
        continent_grower grower(grid_);
        for (;;) {
            std::unique_ptr<continent_job> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                work_.wait(lock, [this] { return done_ || !waiting_.empty(); });
                if (waiting_.empty()) {
                    lands_.push_back(grower.land());
                    return;
                }
                job = std::move(waiting_.front());
                waiting_.pop_front();
            }
            const std::uint32_t* number = job->numbers.data();
            grower.grow(job->seed, int(job->numbers.size()) - 1, [&] { return *number++; });
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                spare_.push_back(std::move(job));
                --in_flight_;
            }
            room_.notify_one();
        }
    }

    const continent_grid& grid_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable work_, room_;
    std::deque<std::unique_ptr<continent_job>> waiting_;
    std::vector<std::unique_ptr<continent_job>> spare_;
    std::size_t in_flight_ = 0;
    bool done_ = false;
    std::vector<position_bits> lands_; // of each worker
};

// The continents of one generation: seeds, sizes and passes drawn in rand's order, grown
// on worker threads where that is asked and the land is written at the end, else here.
class continent_phase {
public:
    continent_phase(map& m, int margin)
        : m_(m), grid_(m, margin), sea_(m.resconf.first_of_class(class_sea)),
          land_terrain_(m.resconf.first_of_class(class_land)),
          write_at_once_(m.resconf.is_ocean(land_terrain_)) {}

    void grow_all(unsigned threads) {
        position_bits land(grid_.positions());
        if (write_at_once_ || threads == 0 || !grow_on_workers(threads, land)) {
            continent_grower grower(grid_, write_at_once_ ? &m_ : nullptr);
            for_each_continent([&](const coord& seed, int passes) {
                grower.grow(seed, passes, [] { return std::uint32_t(std::rand()); });
            });
            grower.land().add_to(land);
        }
        if (!write_at_once_)
            write_terrain(land);
    }

private:
    // Calls grow(seed, passes) for each continent, in order, after drawing its seed and size.
    template <class grow_continent> void for_each_continent(grow_continent&& grow) {
        const int n = grid_.w * grid_.h;
        for (int k = 0; k < n / 800; ++k) {
            const int x = std::rand() % grid_.w;
            const int y = std::rand() % (grid_.h - 20) + 10;
            const int passes = std::rand() % (n / 10);
            grow(coord(x, y), passes);
        }
    }
    bool grow_on_workers(unsigned threads, position_bits& land) {
        continent_workers workers(grid_, threads);
        if (!workers.started())
            return false;
        for_each_continent([&](const coord& seed, int passes) {
            std::unique_ptr<continent_job> job = workers.next_job();
            job->seed = seed;
            job->numbers.resize(std::size_t(passes) + 1);
            for (std::uint32_t& number : job->numbers)
                number = std::uint32_t(std::rand());
            workers.grow(std::move(job));
        });
        workers.finish_into(land);
        return true;
    }

    // Every tile reached is land; every ocean tile next to one (the eight neighbours,
    // folded as the map folds, the margin columns included) is coast. Land is never
    // turned into coast and coast never back, so the order in which tiles were reached
    // does not matter.
    void write_terrain(const position_bits& land) {
        const int w = grid_.w, h = grid_.h;
        const bool coast = m_.resconf.is_ocean(m_.resconf.first_of_class(class_ocean));
        // Per row, as bits: land there, and land at the column or one of the two beside it.
        const std::size_t words = std::size_t(w + 2 + 63) / 64;
        std::vector<std::uint64_t> here(std::size_t(h) * words), across(here.size());
        std::vector<std::uint64_t> wide(words); // columns -1 .. w, folded
        for (int y = 0; y < h; ++y) {
            std::fill(wide.begin(), wide.end(), 0);
            land.copy_bits(grid_.number(coord(0, y)), std::size_t(w), wide.data());
            shift_up(wide, 1);
            set_bit(wide, 0, land_at(land, -1, y));
            set_bit(wide, std::size_t(w) + 1, land_at(land, w, y));
            std::uint64_t* hr = &here[std::size_t(y) * words];
            std::uint64_t* a = &across[std::size_t(y) * words];
            for (std::size_t k = 0; k < words; ++k) {
                const std::uint64_t next = k + 1 < words ? wide[k + 1] : 0;
                const std::uint64_t by1 = wide[k] >> 1 | next << 63;
                const std::uint64_t by2 = wide[k] >> 2 | next << 62;
                hr[k] = by1;
                a[k] = wide[k] | by1 | by2;
            }
            keep_columns(hr, words);
            keep_columns(a, words);
        }
        int* cells = m_.terrain.data.get();
        for (int y = 0; y < h; ++y) {
            const std::uint64_t* here_row = &here[std::size_t(y) * words];
            const std::uint64_t* above = row_of(across, y - 1, words);
            const std::uint64_t* below = row_of(across, y + 1, words);
            int* row = &cells[std::size_t(y) * std::size_t(w)];
            for (std::size_t k = 0; k < words; ++k) {
                std::uint64_t sea = across[std::size_t(y) * words + k] | (above ? above[k] : 0) |
                                    (below ? below[k] : 0);
                sea = coast ? sea & ~here_row[k] : 0;
                for (std::uint64_t bits = here_row[k]; bits != 0; bits &= bits - 1)
                    row[k * 64 + std::size_t(__builtin_ctzll(bits))] = land_terrain_;
                for (; sea != 0; sea &= sea - 1)
                    row[k * 64 + std::size_t(__builtin_ctzll(sea))] = sea_;
            }
        }
    }
    // Land at column x (folded as the map folds columns) of row y.
    bool land_at(const position_bits& land, int x, int y) const {
        const int w = grid_.w;
        if (grid_.wrap)
            x = x < 0 ? x + w : (x >= w ? x - w : x);
        return land.test(grid_.number(coord(x, y)));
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
        const std::size_t w = std::size_t(grid_.w);
        for (std::size_t k = 0; k < words; ++k) {
            const std::size_t first = k * 64;
            if (first >= w)
                row[k] = 0;
            else if (w - first < 64)
                row[k] &= (std::uint64_t(1) << (w - first)) - 1;
        }
    }
    // Row y of a grid of bit rows, folded as the map folds rows; null off the grid.
    const std::uint64_t* row_of(const std::vector<std::uint64_t>& rows, int y,
                                std::size_t words) const {
        y = m_.wrap_y(y);
        return y >= 0 && y < grid_.h ? &rows[std::size_t(y) * words] : nullptr;
    }

    map& m_;
    const continent_grid grid_;
    const int sea_;
    const int land_terrain_;
    const bool write_at_once_;
};

// Below this many tiles starting threads costs more than the continents take.
constexpr int tiles_worth_threads = 128 * 128;

unsigned threads_for(const map& m) {
    if (m.size_x() * m.size_y() < tiles_worth_threads)
        return 0;
    // Drawing the numbers is the slow part; a few workers keep up with it.
    const unsigned cores = std::thread::hardware_concurrency();
    return std::min(cores > 1 ? cores - 1 : 0u, 4u);
}

} // namespace

void grow_continents(map& m, int margin, int threads) {
    continent_phase(m, margin).grow_all(threads < 0 ? threads_for(m) : unsigned(threads));
}
