// The phases of the random map generator after the continents: mountain ranges, climate
// terrain, rivers and special resources.
#include "world/generator_phases.hpp"
#include "world/climate.hpp"
#include "world/fixed_divisor.hpp"
#include "world/map.hpp"
#include "world/sea_distance.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Temperature and humidity by row and distance to the sea (distances held at the cap),
// each worked out the first time it is asked.
class climate_by_row {
public:
    // Members are initialised in the order they are declared, so known_ must stay declared before
    // the two vectors that take their size from it.
    explicit climate_by_row(int rows)
        : rows_(rows), known_(std::size_t(rows) * width, 0), temperature_(known_.size()),
          humidity_(known_.size()) {}
    int temperature(int y, int d) { return values(y, d).first; }
    int humidity(int y, int d) { return values(y, d).second; }

private:
    static constexpr int width = climate_distance_cap + 1;
    std::pair<int, int> values(int y, int d) {
        // Each row has one entry for each distance from 0 to the cap. Nothing checks d here: a
        // larger one would land in the next row's entries.
        const std::size_t i = std::size_t(y) * width + std::size_t(d);
        // Both values are stored together, so asking for the temperature and then the humidity of
        // the same place works them out once.
        if (!known_[i]) {
            temperature_[i] = climate_temperature(y, rows_, d);
            humidity_[i] = climate_humidity(y, rows_, d);
            known_[i] = 1;
        }
        return {temperature_[i], humidity_[i]};
    }
    int rows_;
    std::vector<std::uint8_t> known_;
    std::vector<int> temperature_, humidity_;
};

int held(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

void raise_mountain_ranges(map& m) {
    const int w = m.size_x();
    const int h = m.size_y();
    const int n = w * h;
    // No entry of step_y is positive, so a range goes sideways or up but never down.
    static const int step_x[8] = {-1, -1, -1, 0, 0, +1, +1, +1};
    static const int step_y[8] = {-1, 0, -1, -1, -1, -1, 0, -1};
    // One range is started per 80 tiles: 125 on 100x100, none on a map of fewer than 80. An empty
    // map never reaches the remainders by w and h.
    for (int k = 0; k < n / 80; ++k) {
        int x = std::rand() % w;
        int y = std::rand() % h;
        int d = std::rand() % 8;
        // A range takes 4 to 23 steps.
        const int length = std::rand() % 20 + 4;
        int size = 3;
        for (int i = 0; i < length; ++i) {
            // The direction drifts freely, so d can leave 0..7. A d of 9 comes back as 1, but the
            // remainder keeps the sign: -3 stays -3, cannot index the tables, and takes the step
            // (-1, -1) below.
            const int u = d % 8;
            // A range that meets water raises nothing there but walks on, and may raise land again
            // on the far side.
            if (!m.resconf.is_water(m.get_terrain(x, y)))
                m.raise_mountains(x, y, size);
            // The size changes by -1, 0 or +1 at each step and is then held to 2..5.
            size = size + std::rand() % 3 - 1;
            if (size <= 1)
                size = 2;
            if (size > 5)
                size = 5;
            const int dx = u < 0 ? -1 : step_x[u];
            const int dy = u < 0 ? -1 : step_y[u];
            // A position still outside the grid after folding is pulled back to the border, so the
            // range slides along that edge and the next lookup stays on the map.
            x = held(m.wrap_x(x + dx), 0, w - 1);
            y = held(m.wrap_y(y + dy), 0, h - 1);
            d = d + std::rand() % 3 - 1;
        }
    }
}

void set_climate_terrain(map& m, sea_distance_field& distances) {
    const int w = m.size_x();
    const int h = m.size_y();
    // The terrains that suit a temperature and humidity (both 1..9), looked up once each.
    struct climate_picks_of {
        std::vector<int> terrains;
        fixed_divisor choice; // by the number of terrains
        bool known = false;
    };
    // Ten entries a side let the values 1..9 index directly; index 0 is spare.
    climate_picks_of picks_by_climate[10][10];
    std::vector<int> by_temperature[10];
    bool temperature_known[10] = {};
    auto climate_picks = [&](int temp, int hum) -> const climate_picks_of& {
        climate_picks_of& picks = picks_by_climate[temp][hum];
        if (!picks.known) {
            // The list for a temperature is shared by all its humidities, so it is fetched once
            // and then only filtered.
            if (!temperature_known[temp]) {
                by_temperature[temp] = m.terrains_for_temperature(temp);
                temperature_known[temp] = true;
            }
            picks.terrains = m.filter_by_humidity(by_temperature[temp], hum);
            // The divisor must be above 0, so an empty list gets 1. The caller tests for the empty
            // list before it picks.
            picks.choice.set(std::uint32_t(std::max<std::size_t>(picks.terrains.size(), 1)));
            picks.known = true;
        }
        return picks;
    };
    // Which terrains the climate changes (not water, not mountains), and the hills.
    bool changes[max_terrain_types], hills[max_terrain_types];
    for (int t = 0; t < max_terrain_types; ++t) {
        changes[t] = !m.resconf.is_water(t) && !m.resconf.is_mountains(t);
        hills[t] = m.resconf.is_hills(t);
    }
    climate_by_row climate(h);
    for (int y = 0; y < h; ++y) {
        int* row = &m.terrain.data[std::size_t(y) * std::size_t(w)];
        for (int x = 0; x < w; ++x) {
            const int t = row[x];
            if (t < 0 || t >= max_terrain_types || !changes[t])
                continue;
            // The distance indexes the climate cache, so the field must have been built with a cap
            // no higher than climate_distance_cap.
            const int d = distances.at(x, y);
            const int temp = climate.temperature(y, d);
            // Hills stay hills at temperatures 4, 5 and 6; at 3 or 7 they are replaced like other
            // land.
            if (hills[t] && 3 < temp && temp <= 6)
                continue;
            // The picks are land, as is the tile, so no owner's land count changes.
            const climate_picks_of& picks = climate_picks(temp, climate.humidity(y, d));
            // The remainder is an index into the list: with 5 terrains a draw of 17 picks entry 2.
            // Skipped tiles draw nothing, so the terrain decides how many numbers this phase uses.
            if (!picks.terrains.empty()) // a ruleset without land terrains keeps the tile
                row[x] = picks.terrains[picks.choice.remainder(std::uint32_t(std::rand()))];
        }
    }
}

void run_rivers(map& m, sea_distance_field& distances) {
    const int w = m.size_x();
    const int h = m.size_y();
    const int n = w * h;
    climate_by_row climate(h);
    auto humidity = [&](int x, int y) { return climate.humidity(y, distances.at(x, y)); };
    std::vector<coord> path;
    for (int k = 0; k < n / 20; ++k) {
        int x = std::rand() % w;
        int y = std::rand() % h;
        // A start on water uses up its try and is not drawn again, so a map with much sea gets
        // fewer rivers.
        if (m.resconf.is_water(m.get_terrain(x, y)))
            continue;
        // This fixes the two directions the river may take: left or up for 0, up or right for 1,
        // down or left for 2, right or down for 3. Each step chooses between those two, so the
        // river wanders along a diagonal and never steps straight back.
        const int o = std::rand() % 4;
        path.assign(1, coord(x, y));
        while (x >= 0 && y >= 0 && x < w && y < h) {
            const int t = m.get_terrain(x, y);
            // A tile of humidity 1 or 2 ends the walk, and the path so far is dropped.
            if (humidity(x, y) <= 2)
                break;
            const bool bit = std::rand() & 1;
            const bool hills = m.resconf.is_hills(t);
            const bool flat = !hills && !m.resconf.is_mountains(t);
            static const int set_dx[4] = {-1, 0, 0, +1}, set_dy[4] = {0, -1, +1, 0};
            static const int clear_dx[4] = {0, +1, -1, 0}, clear_dy[4] = {-1, 0, 0, +1};
            x += bit ? set_dx[o] : clear_dx[o];
            y += bit ? set_dy[o] : clear_dy[o];
            x = m.wrap_x(x);
            y = m.wrap_y(y);
            const int t2 = m.get_terrain(x, y);
            // The river is written only now that it has reached water; walks that stop for another
            // reason leave the map unchanged. The water tile itself is not in the path.
            if (m.resconf.is_water(t2)) {
                for (const coord& c : path)
                    m.set_river(c.x, c.y, true);
                break;
            }
            // A river may not climb: from hills it cannot enter mountains, and from flat land
            // neither hills nor mountains. From mountains it may go anywhere.
            if ((hills && m.resconf.is_mountains(t2)) ||
                (flat && (m.resconf.is_hills(t2) || m.resconf.is_mountains(t2))))
                break;
            path.push_back(coord(x, y));
        }
    }
}

void place_resources(map& m) {
    // The slots that can give each terrain a resource, in the order they are tried: the
    // resources in key order, each with its four slots.
    struct chance {
        int id;
        fixed_divisor rarity; // taken as unsigned
    };
    std::vector<chance> chances[max_terrain_types];
    for (const auto& entry : m.rmap)
        for (int k = 0; k < 4; ++k) {
            // The table stores the terrain index plus one, so a 0 becomes -1 and the slot is
            // passed over. A rarity of 0 is left out too, as it cannot be a divisor.
            const int t = entry.second.allowed_terrain[k] - 1;
            if (t >= 0 && t < max_terrain_types && entry.second.rarity[k] != 0)
                chances[t].push_back(
                    chance{entry.first, fixed_divisor(std::uint32_t(entry.second.rarity[k]))});
        }
    std::size_t most = 0;
    for (const std::vector<chance>& c : chances)
        most = std::max(most, c.size());
    // Sized for the longest list, so the picks of one tile fit even if every slot hits.
    std::vector<int> picks(most);
    const int* terrain = m.terrain.data.get();
    int* resources = m.res_map.data.get();
    for (std::size_t i = 0; i < m.terrain.cells(); ++i) {
        const int t = terrain[i];
        if (t < 0 || t >= max_terrain_types)
            continue;
        std::size_t count = 0;
        // Every slot draws, even after a hit, so the count of draws depends only on the terrain up
        // to this point. A rarity of 8 hits when the draw is a multiple of 8.
        for (const chance& c : chances[t])
            if (c.rarity.remainder(std::uint32_t(std::rand())) == 0)
                picks[count++] = c.id;
        // Only a tie between several hits costs a further draw. Drawing for a single hit as well
        // would shift the numbers for all later tiles.
        if (count == 1)
            resources[i] = picks[0];
        else if (count > 1)
            resources[i] = picks[std::size_t(std::rand()) % count];
    }
}
