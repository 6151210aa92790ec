// The continent phase of the map generator: land grown from random seeds over a frontier
// of neighbours, with coasts around every land tile.
#include "world/continent_workers.hpp"
#include "world/generator_phases.hpp"
#include "world/map.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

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
            std::vector<std::uint32_t> numbers;
            for_each_continent([&](const coord& seed, int passes) {
                draw_numbers(numbers, passes);
                grower.grow(seed, numbers);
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
    // The numbers of a continent's passes (passes + 1 of them), in rand's order.
    static void draw_numbers(std::vector<std::uint32_t>& numbers, int passes) {
        numbers.resize(std::size_t(passes) + 1);
        for (std::uint32_t& number : numbers)
            number = std::uint32_t(std::rand());
    }
    bool grow_on_workers(unsigned threads, position_bits& land) {
        continent_workers workers(grid_, threads);
        if (!workers.started())
            return false;
        for_each_continent([&](const coord& seed, int passes) {
            std::unique_ptr<continent_job> job = workers.next_job();
            job->seed = seed;
            draw_numbers(job->numbers, passes);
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
