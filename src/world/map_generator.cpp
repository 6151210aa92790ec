// The random map generator (continents, mountain ranges, climate, rivers, resources), its
// climate measures and the search for start positions. Every random number comes from rand.
#include "world/climate.hpp"
#include "world/map.hpp"
#include "world/sea_distance.hpp"

#include <cstdint>
#include <cstdio>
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

int held(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

void map::make_coast_around(int x, int y, int t) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx != 0 || dy != 0) && resconf.is_ocean(get_terrain(x + dx, y + dy)))
                set_terrain(x + dx, y + dy, t);
}

void map::raise_mountains(int x, int y, int size) {
    const int c = size / 2;
    const int last = c + size % 2 - 1;
    const int hills = resconf.first_of_class(class_hills);
    const int mountains = resconf.first_of_class(class_mountains);
    for (int di = -c; di <= last; ++di)
        for (int dj = -c; dj <= last; ++dj) {
            if (resconf.is_water(get_terrain(x + di, y + dj)))
                continue;
            const int e = std::abs(di) + std::abs(dj);
            if (e == c)
                terrain.set(x + di, y + dj, hills);
            else if (e < c)
                terrain.set(x + di, y + dj, mountains);
        }
}

int map::get_humidity(int x, int y) const {
    return climate_humidity(y, size_y(), distance_to_sea(x, y));
}

int map::get_temperature(int x, int y) const {
    return climate_temperature(y, size_y(), distance_to_sea(x, y));
}

std::vector<int> map::terrains_for_temperature(int t) const {
    std::vector<int> found;
    auto land = [this](int i) { return resconf.terrain_type[i] == class_land; };
    for (int i = 0; i < max_terrain_types; ++i)
        if (land(i) && (resconf.temperature[i] == t || resconf.temperature[i] == 0))
            found.push_back(i);
    if (found.size() >= 3)
        return found;
    for (int i = 0; i < max_terrain_types; ++i) {
        if (!land(i))
            continue;
        const int temp = resconf.temperature[i];
        if (t <= 1 ? temp == t + 1 : (temp == t - 1 || (t <= 8 && temp == t + 1)))
            found.push_back(i);
    }
    return found;
}

std::vector<int> map::filter_by_humidity(const std::vector<int>& cands, int h) const {
    std::vector<int> picks;
    auto humidity = [this](int t) {
        return t >= 0 && t < max_terrain_types ? resconf.humidity[t] : 0;
    };
    for (int t : cands)
        if (humidity(t) == h || (humidity(t) == 0 && t >= 0 && t < max_terrain_types &&
                                 resconf.terrain_type[t] == class_land))
            picks.push_back(t);
    for (int i = 1; i <= 9 && picks.empty(); ++i)
        for (int t : cands)
            if (humidity(t) != 0 && std::abs(long(humidity(t)) - h) == i) // any int may stand there
                picks.push_back(t);
    return picks;
}

void map::generate_terrain() {
    const int w = size_x();
    const int h = size_y();
    if (h <= 20 || w <= 0) {
        std::fprintf(stderr,
                     "Map generator: the map needs more than 20 rows and at least one column, "
                     "this one has %d rows and %d columns.\n",
                     h, w);
        return;
    }
    const int n = w * h;
    fill_ocean();
    const int sea = resconf.first_of_class(class_sea);
    const int land = resconf.first_of_class(class_land);

    // Continents.
    visited_set visited(w, h);
    for (int k = 0; k < n / 800; ++k) {
        int x = std::rand() % w;
        int y = std::rand() % (h - 20) + 10;
        set_terrain(x, y, land);
        make_coast_around(x, y, sea);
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
            terrain.set(s.x, s.y, land);
            make_coast_around(s.x, s.y, sea);
            const coord next[4] = {coord(x_wrap ? wrap_x(s.x - 1) : s.x - 1, s.y),
                                   coord(x_wrap ? wrap_x(s.x + 1) : s.x + 1, s.y),
                                   coord(s.x, s.y - 1), coord(s.x, s.y + 1)};
            const bool wanted[4] = {true, true, s.y > 0, s.y < h - 1};
            for (int i = 0; i < 4; ++i)
                if (wanted[i] && !visited.contains(next[i]))
                    frontier.push_back(next[i]);
        }
    }

    // Mountain ranges, running sideways and up.
    static const int step_x[8] = {-1, -1, -1, 0, 0, +1, +1, +1};
    static const int step_y[8] = {-1, 0, -1, -1, -1, -1, 0, -1};
    for (int k = 0; k < n / 80; ++k) {
        int x = std::rand() % w;
        int y = std::rand() % h;
        int d = std::rand() % 8;
        const int length = std::rand() % 20 + 4;
        int size = 3;
        for (int i = 0; i < length; ++i) {
            const int u = d % 8;
            if (!resconf.is_water(get_terrain(x, y)))
                raise_mountains(x, y, size);
            size = size + std::rand() % 3 - 1;
            if (size <= 1)
                size = 2;
            if (size > 5)
                size = 5;
            const int dx = u < 0 ? -1 : step_x[u];
            const int dy = u < 0 ? -1 : step_y[u];
            x = held(wrap_x(x + dx), 0, w - 1);
            y = held(wrap_y(y + dy), 0, h - 1);
            d = d + std::rand() % 3 - 1;
        }
    }

    // Climate. Neither climate nor rivers change water or mountains, so every tile's
    // distance to the sea stays the same through both steps.
    sea_distance_field distances(*this);
    auto humidity = [&](int x, int y) { return climate_humidity(y, h, distances.at(x, y)); };
    auto temperature = [&](int x, int y) { return climate_temperature(y, h, distances.at(x, y)); };
    // The terrains that suit a temperature and humidity (both 1..9), looked up once each.
    std::vector<int> picks_by_climate[10][10];
    bool picks_known[10][10] = {};
    auto climate_picks = [&](int temp, int hum) -> const std::vector<int>& {
        if (!picks_known[temp][hum]) {
            picks_by_climate[temp][hum] = filter_by_humidity(terrains_for_temperature(temp), hum);
            picks_known[temp][hum] = true;
        }
        return picks_by_climate[temp][hum];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int t = get_terrain(x, y);
            if (resconf.is_water(t) || resconf.is_mountains(t))
                continue;
            const int temp = temperature(x, y);
            if (resconf.is_hills(t) && 3 < temp && temp <= 6)
                continue;
            const std::vector<int>& picks = climate_picks(temp, humidity(x, y));
            if (!picks.empty()) // a ruleset without land terrains keeps the tile
                set_terrain(x, y, picks[std::rand() % picks.size()]);
        }

    // Rivers, running downhill to the water.
    for (int k = 0; k < n / 20; ++k) {
        int x = std::rand() % w;
        int y = std::rand() % h;
        if (resconf.is_water(get_terrain(x, y)))
            continue;
        const int o = std::rand() % 4;
        std::vector<coord> path{coord(x, y)};
        while (x >= 0 && y >= 0 && x < w && y < h) {
            const int t = get_terrain(x, y);
            if (humidity(x, y) <= 2)
                break;
            const bool bit = std::rand() & 1;
            const bool hills = resconf.is_hills(t);
            const bool flat = !hills && !resconf.is_mountains(t);
            static const int set_dx[4] = {-1, 0, 0, +1}, set_dy[4] = {0, -1, +1, 0};
            static const int clear_dx[4] = {0, +1, -1, 0}, clear_dy[4] = {-1, 0, 0, +1};
            x += bit ? set_dx[o] : clear_dx[o];
            y += bit ? set_dy[o] : clear_dy[o];
            x = wrap_x(x);
            y = wrap_y(y);
            const int t2 = get_terrain(x, y);
            if (resconf.is_water(t2)) {
                for (const coord& c : path)
                    set_river(c.x, c.y, true);
                break;
            }
            if ((hills && resconf.is_mountains(t2)) ||
                (flat && (resconf.is_hills(t2) || resconf.is_mountains(t2))))
                break;
            path.push_back(coord(x, y));
        }
    }

    // Special resources.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int t = get_terrain(x, y);
            std::vector<int> picks;
            for (const auto& entry : rmap) {
                const resource& r = entry.second;
                for (int k = 0; k < 4; ++k)
                    if (r.allowed_terrain[k] != 0 && r.allowed_terrain[k] == t + 1 &&
                        r.rarity[k] != 0 && unsigned(std::rand()) % unsigned(r.rarity[k]) == 0)
                        picks.push_back(entry.first);
            }
            if (picks.size() == 1)
                set_resource(x, y, picks[0]);
            else if (picks.size() > 1)
                set_resource(x, y, picks[std::rand() % picks.size()]);
        }
}

std::vector<coord> map::find_start_positions(int count, bool demanding, unsigned int min_distance) {
    std::vector<coord> result;
    if (size_x() <= 0 || size_y() <= 0)
        return result;
    const long long max_attempts = 1000LL * count;
    for (long long attempt = 0; attempt < max_attempts && result.size() < std::size_t(count);
         ++attempt) {
        const int x = std::rand() % size_x();
        const int y = std::rand() % size_y();
        if (!resconf.can_found_city(get_terrain(x, y)))
            continue;
        int food, prod, comm;
        get_total_city_resources(x, y, &food, &prod, &comm, nullptr, 0);
        if (food < 10 || prod < 4 || comm < 3)
            continue;
        if (demanding) {
            int rich_food = 0, some_prod = 0;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) {
                    if (std::abs(dx) == 2 && std::abs(dy) == 2)
                        continue;
                    const int t = get_terrain(x + dx, y + dy);
                    if (t < 0 || t >= max_terrain_types)
                        continue;
                    rich_food += resconf.food[t] > 1;
                    some_prod += resconf.prod[t] > 0;
                }
            if (rich_food < 2 || some_prod < 2)
                continue;
        }
        bool too_close = false;
        if (min_distance != 0)
            for (const coord& c : result)
                if (unsigned(manhattan_distance(x, y, c.x, c.y)) < min_distance)
                    too_close = true;
        if (!too_close)
            result.push_back(coord(x, y));
    }
    return result;
}
