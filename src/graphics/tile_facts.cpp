// Reading the facts of a view row, and composing ground keys from them.
#include "graphics/tile_facts.hpp"

#include "graphics/gui_resources.hpp"
#include "graphics/terrain_tile.hpp"
#include "world/map.hpp"

#include <algorithm>

void fact_rows::reset(const map& m, const std::vector<int>& xs) {
    source = &m;
    columns = &xs;
    for (int k = 0; k < 3; ++k) {
        rows[k].resize(xs.size());
        filled[k] = false;
    }
}

void fact_rows::read(int slot, int y) {
    const map& m = *source;
    std::vector<tile_fact>& row = rows[slot];
    const std::vector<int>& xs = *columns;
    if (y < 0 || y >= m.size_y()) {
        std::fill(row.begin(), row.end(), tile_fact{-1, -1, 0, 0});
        row_y[slot] = y;
        filled[slot] = true;
        return;
    }
    // The grids' rows at y, read by column.
    const int* terrain = m.terrain.get(0, y);
    const int* improvements = m.improv_map.get(0, y);
    const int* owners = m.land_map.get(0, y);
    const int* resources = m.res_map.get(0, y);
    const bool* rivers = m.river.get(0, y);
    // Most maps have no units or cities: then no tile is looked up.
    const bool pieces = !m.unit_map.empty() || !m.city_map.empty();
    bool water[max_terrain_types];
    for (int t = 0; t < max_terrain_types; ++t)
        water[t] = m.resconf.is_water(t);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const int x = xs[i];
        tile_fact& f = row[i];
        if (x < 0 || x >= m.size_x()) {
            f = tile_fact{-1, -1, 0, 0};
            continue;
        }
        const int t = terrain[x];
        const int bits = improvements[x];
        f.terrain = t;
        f.owner = owners[x];
        f.resource = resources[x];
        f.flags = fact_inside | (rivers[x] ? fact_river : 0) |
                  (t >= 0 && t < max_terrain_types && water[t] ? fact_water : 0) |
                  (bits & improv_road ? fact_road : 0) |
                  (bits & improv_irrigation ? fact_irrigation : 0) |
                  (bits & improv_mine ? fact_mine : 0) |
                  (pieces && (m.unit_map.find(x, y) || m.city_map.find(x, y)) ? fact_resident : 0);
    }
    row_y[slot] = y;
    filled[slot] = true;
}

void fact_rows::move_to(int up, int y, int down) {
    const int want[3] = {up, y, down};
    bool used[3] = {false, false, false};
    int found[3] = {-1, -1, -1};
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < 3; ++s)
            if (!used[s] && filled[s] && row_y[s] == want[k]) {
                found[k] = s;
                used[s] = true;
                break;
            }
    for (int k = 0; k < 3; ++k) {
        if (found[k] >= 0)
            continue;
        int s = 0;
        while (used[s])
            ++s;
        used[s] = true;
        found[k] = s;
        read(s, want[k]);
    }
    for (int k = 0; k < 3; ++k)
        order[k] = found[k];
}

void ground_art::prepare(const gui_resources& res, const map& m,
                         const std::set<unsigned int>* known_advances, int tile_w, int tile_h,
                         bool small_overlays_) {
    small_overlays = small_overlays_;
    auto fits = [&](const SDL_Surface* image) {
        return !image || (image->w <= tile_w && image->h <= tile_h);
    };
    const auto& images = res.terrain_images;
    terrain_fits.assign(std::min<std::size_t>(images.size(), 256), 0);
    for (std::size_t t = 0; t < terrain_fits.size(); ++t) {
        const SDL_Surface* image = images[t];
        terrain_fits[t] = image && !(image->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) &&
                          image->w == tile_w && image->h == tile_h;
    }
    overlays_fit = fits(res.irrigation_image) && fits(res.mine_image);
    for (const SDL_Surface* image : res.river_images)
        overlays_fit = overlays_fit && fits(image);
    for (const SDL_Surface* image : res.road_images)
        overlays_fit = overlays_fit && fits(image);
    const int largest =
        res.resource_images.empty() || !small_overlays ? 0 : res.resource_images.rbegin()->first;
    resource_state.assign(std::size_t(std::max(0, largest)) + 1, 0);
    for (const auto& entry : res.resource_images)
        if (small_overlays && entry.first > 0 && resource_known(m, entry.first, known_advances))
            resource_state[std::size_t(entry.first)] =
                entry.second && fits(entry.second) && entry.first <= 0xffff ? 1 : 2;
}

bool ground_key(const fact_rows& facts, int i, const ground_art& art, std::uint64_t& key) {
    const tile_fact* rows[3] = {facts.above(), facts.at(), facts.below()};
    const tile_fact& f = rows[1][i];
    const int t = f.terrain;
    if (!(f.flags & fact_inside) || t < 0 ||
        static_cast<std::size_t>(t) >= art.terrain_fits.size() || !art.terrain_fits[std::size_t(t)])
        return false;
    key = std::uint64_t(t);
    if (f.flags & fact_river) {
        auto joins = [](const tile_fact& n) { return (n.flags & (fact_river | fact_water)) != 0; };
        const std::uint64_t bits =
            1u | std::uint64_t(joins(rows[0][i])) << 1 | std::uint64_t(joins(rows[1][i - 1])) << 2 |
            std::uint64_t(joins(rows[1][i + 1])) << 3 | std::uint64_t(joins(rows[2][i])) << 4;
        key |= bits << 8;
    }
    if (!art.small_overlays)
        return art.overlays_fit || (key >> 8) == 0;
    if (f.flags & fact_irrigation)
        key |= std::uint64_t(1) << 13;
    else if (f.flags & fact_mine)
        key |= std::uint64_t(2) << 13;
    if (f.flags & fact_road) {
        std::uint64_t roads = 0;
        for (int dx = 0; dx < 3; ++dx)
            for (int dy = 0; dy < 3; ++dy)
                if (rows[dy][i + dx - 1].flags & fact_road)
                    roads |= std::uint64_t(1) << (3 * dx + dy);
        key |= std::uint64_t(1) << 15 | roads << 16;
    }
    if ((key >> 8) != 0 && !art.overlays_fit)
        return false;
    const int r = f.resource;
    if (r != 0) {
        const int state = r > 0 && static_cast<std::size_t>(r) < art.resource_state.size()
                              ? art.resource_state[std::size_t(r)]
                              : 0;
        // A missing image fails to blit: that is drawn, and reported, directly.
        if (state == 2)
            return false;
        if (state == 1)
            key |= std::uint64_t(r) << 25;
    }
    return true;
}

bool has_border(const fact_rows& facts, int i) {
    const int owner = facts.at()[i].owner;
    return facts.at()[i - 1].owner != owner || facts.at()[i + 1].owner != owner ||
           facts.above()[i].owner != owner || facts.below()[i].owner != owner;
}
