// The continents style: an elevation field of weighted cells around continent centres,
// roughened by noise and lowered along the cells' borders and the map's edges that do not
// wrap; the highest tiles up to the asked share become land.
#include "world/continents_style.hpp"

#include "world/climate.hpp"
#include "world/generator_phases.hpp"
#include "world/map.hpp"
#include "world/sea_distance.hpp"
#include "world/value_noise.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int phase_count = 5; // shape, relief, climate, rivers, resources

struct continent {
    double x, y;
    double radius; // distances are measured in radii, so larger ones take more land
};

// Differences across the map as it wraps.
struct surface {
    int w, h;
    bool wrap_x, wrap_y;
    double dx(double a, double b) const { return folded(a - b, w, wrap_x); }
    double dy(double a, double b) const { return folded(a - b, h, wrap_y); }
    double distance(double x1, double y1, double x2, double y2) const {
        return std::hypot(dx(x1, x2), dy(y1, y2));
    }
    static double folded(double d, int size, bool wrap) {
        if (!wrap)
            return d;
        d = std::fmod(d, double(size));
        if (d > size / 2.0)
            d -= size;
        else if (d < -size / 2.0)
            d += size;
        return d;
    }
};

int continent_count(const map& m, const generator_options& options) {
    return options.continents == continents_automatic ? automatic_continents(m.size_x(), m.size_y())
                                                      : options.continents;
}

// Centres spread by keeping, of a few random candidates each, the one farthest from the
// centres already placed; the rows near the poles and the columns near an edge that does
// not wrap take none.
std::vector<continent> place_continents(seeded_random& random, const surface& s, int count,
                                        double land_tiles) {
    const double radius = std::sqrt(land_tiles / count / 3.14159265358979);
    const double x0 = s.wrap_x ? 0 : 0.12 * s.w, x1 = s.wrap_x ? s.w : 0.88 * s.w;
    const double y0 = s.wrap_y ? 0 : 0.15 * s.h, y1 = s.wrap_y ? s.h : 0.85 * s.h;
    std::vector<continent> placed;
    for (int k = 0; k < count; ++k) {
        continent best{0, 0, 0};
        double best_gap = -1;
        for (int tries = 0; tries < 12; ++tries) {
            const continent c{x0 + random.unit() * (x1 - x0), y0 + random.unit() * (y1 - y0),
                              radius * (0.75 + 0.5 * random.unit())};
            double gap = 1e300;
            for (const continent& p : placed)
                gap = std::min(gap, s.distance(c.x, c.y, p.x, p.y));
            if (gap > best_gap) {
                best_gap = gap;
                best = c;
            }
        }
        placed.push_back(best);
    }
    return placed;
}

// The continents that can be the nearest or the second nearest (in radii) to any point of
// a square block of the map: the others are farther even at their best.
class nearby_continents {
public:
    static constexpr int block = 16;
    nearby_continents(const std::vector<continent>& all, const surface& s, double reach)
        : columns_((s.w + block - 1) / block), rows_((s.h + block - 1) / block) {
        const double half = block * 0.7072 + reach;
        lists_.resize(std::size_t(columns_) * std::size_t(rows_));
        std::vector<double> far;
        for (int by = 0; by < rows_; ++by)
            for (int bx = 0; bx < columns_; ++bx) {
                const double cx = (bx + 0.5) * block, cy = (by + 0.5) * block;
                far.clear();
                for (const continent& c : all)
                    far.push_back((s.distance(cx, cy, c.x, c.y) + half) / c.radius);
                std::vector<double> sorted = far;
                std::sort(sorted.begin(), sorted.end());
                const double limit = sorted[std::min<std::size_t>(1, sorted.size() - 1)];
                std::vector<int>& list =
                    lists_[std::size_t(by) * std::size_t(columns_) + std::size_t(bx)];
                for (std::size_t k = 0; k < all.size(); ++k) {
                    const double near =
                        std::max(0.0, s.distance(cx, cy, all[k].x, all[k].y) - half) /
                        all[k].radius;
                    if (near <= limit)
                        list.push_back(int(k));
                }
            }
    }
    const std::vector<int>& at(int x, int y) const {
        return lists_[std::size_t(y / block) * std::size_t(columns_) + std::size_t(x / block)];
    }

private:
    int columns_, rows_;
    std::vector<std::vector<int>> lists_;
};

// Elevation of every tile, row by row.
std::vector<float> elevation_field(const map& m, int count, std::uint64_t seed, double land_tiles) {
    const surface s{m.size_x(), m.size_y(), m.x_wrap, m.y_wrap};
    seeded_random random(mixed_hash(seed, 1));
    const std::vector<continent> centres = place_continents(random, s, count, land_tiles);
    const double radius = centres.front().radius;
    const double warp = std::max(2.0, 0.8 * radius);
    const fractal_noise warp_x(mixed_hash(seed, 2), s.w, s.h, radius, 3, s.wrap_x, s.wrap_y);
    const fractal_noise warp_y(mixed_hash(seed, 3), s.w, s.h, radius, 3, s.wrap_x, s.wrap_y);
    const fractal_noise detail(mixed_hash(seed, 4), s.w, s.h, std::max(4.0, radius / 2), 5,
                               s.wrap_x, s.wrap_y);
    const nearby_continents nearby(centres, s, warp);
    // Channels of sea between the cells, a few tiles wide.
    const double channel = 2.5 / radius + 0.06;
    const double margin = 3 + 0.03 * std::min(s.w, s.h);
    std::vector<float> field(std::size_t(s.w) * std::size_t(s.h));
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const double px = x + warp * (2 * warp_x.at(x, y) - 1);
            const double py = y + warp * (2 * warp_y.at(x, y) - 1);
            double first = 1e300, second = 1e300;
            for (int k : nearby.at(x, y)) {
                const double q =
                    s.distance(px, py, centres[std::size_t(k)].x, centres[std::size_t(k)].y) /
                    centres[std::size_t(k)].radius;
                if (q < first) {
                    second = first;
                    first = q;
                } else if (q < second) {
                    second = q;
                }
            }
            double e = 1 - first + 1.2 * (detail.at(x, y) - 0.5);
            if (second < 1e299)
                e -= std::max(0.0, 1 - (second - first) / channel);
            auto edge = [&](int v, int size) {
                const double d = std::min(v, size - 1 - v);
                return d < margin ? 1.2 * (1 - d / margin) : 0.0;
            };
            if (!s.wrap_y)
                e -= edge(y, s.h);
            if (!s.wrap_x)
                e -= edge(x, s.w);
            field[std::size_t(y) * std::size_t(s.w) + std::size_t(x)] = float(e);
        }
    return field;
}

// The value above which (inclusive) the highest `keep` of the values lie.
float highest_share(std::vector<float> values, std::size_t keep) {
    if (keep == 0 || values.empty())
        return 1e30f;
    keep = std::min(keep, values.size());
    std::nth_element(values.begin(), values.end() - std::ptrdiff_t(keep), values.end());
    return *(values.end() - std::ptrdiff_t(keep));
}

// Land where the field is highest, coasts around it.
void raise_land(map& m, const std::vector<float>& field, std::size_t land_tiles) {
    const float level = highest_share(field, land_tiles);
    const int land = m.resconf.first_of_class(class_land);
    const int sea = m.resconf.first_of_class(class_sea);
    int* terrain = m.terrain.data.get();
    std::size_t raised = 0;
    for (std::size_t i = 0; i < field.size(); ++i)
        if (field[i] >= level && raised < land_tiles) {
            terrain[i] = land;
            ++raised;
        }
    const int w = m.size_x();
    for (std::size_t i = 0; i < field.size(); ++i)
        if (terrain[i] == land)
            m.make_coast_around(int(i % std::size_t(w)), int(i / std::size_t(w)), sea);
}

// Hills and mountains along ridges of a noise, away from the coast.
void raise_relief(map& m, std::uint64_t seed) {
    const int w = m.size_x(), h = m.size_y();
    const fractal_noise ridges(mixed_hash(seed, 5), w, h, std::max(6.0, std::sqrt(w * h) / 12.0), 3,
                               m.x_wrap, m.y_wrap);
    int* terrain = m.terrain.data.get();
    std::vector<std::size_t> inland;
    std::vector<float> height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            if (m.resconf.is_water(terrain[i]) || m.is_coastal(x, y))
                continue;
            inland.push_back(i);
            height.push_back(float(1 - std::fabs(2 * ridges.at(x, y) - 1)));
        }
    const float peaks = highest_share(height, height.size() * 6 / 100);
    const float hills = highest_share(height, height.size() * 16 / 100);
    const int mountain_terrain = m.resconf.first_of_class(class_mountains);
    const int hill_terrain = m.resconf.first_of_class(class_hills);
    for (std::size_t k = 0; k < inland.size(); ++k) {
        if (height[k] >= peaks && mountain_terrain >= 0)
            terrain[inland[k]] = mountain_terrain;
        else if (height[k] >= hills && hill_terrain >= 0)
            terrain[inland[k]] = hill_terrain;
    }
}

// The land terrains that suit a temperature and humidity (both 1..9), looked up once each.
class climate_choices {
public:
    explicit climate_choices(const map& m) : map_(m) {}
    const std::vector<int>& of(int temperature, int humidity) {
        std::vector<int>& picks = picks_[temperature][humidity];
        if (!known_[temperature][humidity]) {
            picks = map_.filter_by_humidity(map_.terrains_for_temperature(temperature), humidity);
            known_[temperature][humidity] = true;
        }
        return picks;
    }

private:
    const map& map_;
    std::vector<int> picks_[10][10];
    bool known_[10][10] = {};
};

int shifted(int v, int by) {
    return std::min(9, std::max(1, v + by));
}

// Land terrains by the climate, its temperature and humidity shifted by the options; hills
// stay in the temperate band as the classic climate keeps them.
void set_shifted_climate(map& m, sea_distance_field& distances, const generator_options& options,
                         std::uint64_t seed) {
    const int warmer = options.temperature == temperature_cold  ? -2
                       : options.temperature == temperature_hot ? 2
                                                                : 0;
    const int wetter = options.wetness == wetness_dry ? -2 : options.wetness == wetness_wet ? 2 : 0;
    climate_choices choices(m);
    seeded_random random(mixed_hash(seed, 6));
    const int w = m.size_x(), h = m.size_y();
    // Noise moves the bands by a step or two, so they do not run as straight stripes.
    const double cell = std::max(6.0, std::sqrt(double(w) * double(h)) / 16);
    const fractal_noise warmth(mixed_hash(seed, 7), w, h, cell, 3, m.x_wrap, m.y_wrap);
    const fractal_noise damp(mixed_hash(seed, 8), w, h, cell, 3, m.x_wrap, m.y_wrap);
    int* terrain = m.terrain.data.get();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int& t = terrain[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            if (m.resconf.is_water(t) || m.resconf.is_mountains(t))
                continue;
            const int d = distances.at(x, y);
            const int temp = shifted(climate_temperature(y, h, d),
                                     warmer + int(std::lround(4 * warmth.at(x, y) - 2)));
            if (m.resconf.is_hills(t) && 3 < temp && temp <= 6)
                continue;
            const std::vector<int>& picks =
                choices.of(temp, shifted(climate_humidity(y, h, d),
                                         wetter + int(std::lround(6 * damp.at(x, y) - 3))));
            if (!picks.empty())
                t = picks[std::size_t(random.below(int(picks.size())))];
        }
}

} // namespace

void generate_continents_terrain(map& m, const generator_options& options, unsigned int seed,
                                 const generation_progress& progress) {
    auto done = [&](int phases) {
        if (progress)
            progress(phases, phase_count);
    };
    m.fill_ocean();
    const std::size_t n = m.terrain.cells();
    if (n == 0)
        return;
    const std::size_t land_tiles = (n * std::size_t(options.land_percent) + 50) / 100;
    const std::uint64_t base = mixed_hash(seed, 0xc0a57);
    raise_land(m, elevation_field(m, continent_count(m, options), base, double(land_tiles)),
               land_tiles);
    done(1);
    raise_relief(m, base);
    done(2);
    // Climate and rivers change neither water nor mountains, so the distances hold for both.
    sea_distance_field distances(m, climate_distance_cap);
    set_shifted_climate(m, distances, options, base);
    done(3);
    run_rivers(m, distances);
    done(4);
    place_resources(m);
    m.recount_land();
    done(5);
}
