// The random map generator: generate_terrain runs its phases in order, with the helpers
// they share (coasts, mountains, climate measures) and the search for start positions.
#include "world/climate.hpp"
#include "world/generator_phases.hpp"
#include "world/map.hpp"
#include "world/neighbours.hpp"
#include "world/sea_distance.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

void map::make_coast_around(int x, int y, int t) {
    for (const coord& d : eight_neighbours)
        if (resconf.is_ocean(get_terrain(x + d.x, y + d.y)))
            set_terrain(x + d.x, y + d.y, t);
}

void map::raise_mountains(int x, int y, int size) {
    const int c = size / 2;
    const int last = c + size % 2 - 1;
    const int hills = resconf.first_of_class(class_hills);
    const int mountains = resconf.first_of_class(class_mountains);
    // Writes are not folded, so only the diamond's part on the grid changes; each tile of it
    // is read before it is written and read nowhere else, so it is walked row by row. Land
    // written over land leaves every owner's land count as it was; a ruleset whose hills or
    // mountains are water goes through put_terrain for its count.
    const bool keeps_counts = !resconf.is_water(hills) && !resconf.is_water(mountains);
    const int w = size_x();
    for (int ty = std::max(y - c, 0); ty <= std::min(y + last, size_y() - 1); ++ty) {
        const int reach = c - std::abs(ty - y); // columns either side within the diamond
        int* row = &terrain.data[std::size_t(ty) * std::size_t(w)];
        for (int tx = std::max(x - reach, 0); tx <= std::min({x + reach, x + last, w - 1}); ++tx) {
            if (resconf.is_water(row[tx]))
                continue;
            const int t = std::abs(tx - x) == reach ? hills : mountains;
            if (keeps_counts)
                row[tx] = t;
            else
                put_terrain(tx, ty, t);
        }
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
    found.reserve(max_terrain_types); // one allocation for every terrain it may hold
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
    picks.reserve(cands.size()); // at most every candidate, in one allocation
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
    fill_ocean();
    grow_continents(*this);
    raise_mountain_ranges(*this);
    // Neither climate nor rivers change water or mountains, so every tile's distance to
    // the sea stays the same through both phases; it is held at the distance from which
    // the climate measures no longer tell distances apart.
    sea_distance_field distances(*this, climate_distance_cap);
    set_climate_terrain(*this, distances);
    run_rivers(*this, distances);
    place_resources(*this);
    recount_land(); // the phases write the terrain grid directly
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
