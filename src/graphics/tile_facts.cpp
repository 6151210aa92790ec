// Reading the facts of a view row, and composing ground keys from them.
#include "graphics/tile_facts.hpp"

#include "graphics/gui_resources.hpp"
#include "graphics/terrain_tile.hpp"
#include "world/map.hpp"

#include <algorithm>

// Gathers the facts of three map rows at a time and turns them into keys for composed ground. A
// reset binds the map and the view's columns and lists the tiles with units or cities; each
// move_to then reads the rows it lacks and merges their codes by column. The keys also need a
// ground_art prepared for the images and tile size in use. Map and columns are held by pointer, so
// both must stay alive and unchanged in size until the next reset.
void fact_rows::reset(const map& m, const std::vector<int>& xs, const std::vector<int>& ys) {
    source = &m;
    columns = &xs;
    for (int k = 0; k < 3; ++k) {
        rows[k].resize(xs.size());
        // A row kept from before may belong to another map or other columns, even under the same
        // number.
        filled[k] = false;
    }
    // Starts as an empty range (last_x below first_x), which prefetch takes as nothing to fetch
    // when no column lies on the map.
    first_x = m.size_x();
    last_x = -1;
    for (int x : xs)
        if (x >= 0 && x < m.size_x()) {
            first_x = std::min(first_x, x);
            last_x = std::max(last_x, x);
        }
    list_residents(ys);
}

void fact_rows::prefetch(int y) const {
    const map& m = *source;
    if (y < 0 || y >= m.size_y() || last_x < first_x)
        return;
    auto fetch = [&](const void* from, std::size_t bytes) {
        const char* p = static_cast<const char*>(from);
        for (std::size_t at = 0; at < bytes; at += 64)
            __builtin_prefetch(p + at);
        // The steps of 64 can miss the end of an unaligned range: 100 bytes starting 60 into a
        // 64-byte cache line touch three lines, but the loop reaches only two.
        __builtin_prefetch(p + bytes - 1);
    };
    const std::size_t n = std::size_t(last_x - first_x + 1);
    fetch(m.terrain.get(first_x, y), n * sizeof(int));
    fetch(m.improv_map.get(first_x, y), n * sizeof(int));
    fetch(m.land_map.get(first_x, y), n * sizeof(int));
    fetch(m.res_map.get(first_x, y), n * sizeof(int));
    fetch(m.river.get(first_x, y), n * sizeof(bool));
}

void fact_rows::list_residents(const std::vector<int>& ys) {
    const map& m = *source;
    residents.clear();
    const std::size_t count = m.unit_map.filled() + m.city_map.filled();
    residents_listed = count <= columns->size() * ys.size();
    // resident_column may keep an old size here: read returns before using it in both cases.
    if (!residents_listed || count == 0)
        return;
    std::vector<unsigned char> wanted(std::size_t(std::max(0, m.size_y())), 0);
    for (int y : ys)
        if (y >= 0 && y < m.size_y())
            wanted[std::size_t(y)] = 1;
    auto place = [&](std::size_t index, int width, const std::list<unit*>* units,
                     const city* town) {
        // Cells are numbered row by row: at width 80, index 165 is row 2, column 5.
        const int y = int(index / std::size_t(width));
        if (y < int(wanted.size()) && wanted[std::size_t(y)])
            residents.push_back(resident_cell{y, int(index % std::size_t(width)), units, town});
    };
    m.unit_map.for_each_filled([&](std::size_t index, const std::list<unit*>& units) {
        place(index, m.unit_map.size_x, &units, nullptr);
    });
    m.city_map.for_each_filled(
        [&](std::size_t index, city* town) { place(index, m.city_map.size_x, nullptr, town); });
    // A tile with units and a city: one cell holding both.
    std::sort(residents.begin(), residents.end());
    // Equal cells are neighbours after the sort, so "not less than the last kept" means the same
    // tile. Its units and city are merged into the kept cell, and the rest move forward over the
    // gaps.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < residents.size(); ++i) {
        if (kept > 0 && !(residents[kept - 1] < residents[i])) {
            resident_cell& both = residents[kept - 1];
            both.units = both.units ? both.units : residents[i].units;
            both.town = both.town ? both.town : residents[i].town;
            continue;
        }
        residents[kept++] = residents[i];
    }
    residents.resize(kept);
    resident_column.assign(std::size_t(std::max(0, m.size_x())), 0);
}

// A listed tile is answered from its cell, a flagged but unlisted one by searching the map, and
// any other gives null without a search. Only the search uses x and y.
const std::list<unit*>* fact_rows::units_on(const tile_fact& f, int x, int y) const {
    if (f.resident >= 0)
        return residents[std::size_t(f.resident)].units;
    return f.flags & fact_resident ? source->unit_map.find(x, y) : nullptr;
}

const city* fact_rows::city_on(const tile_fact& f, int x, int y) const {
    if (f.resident >= 0)
        return residents[std::size_t(f.resident)].town;
    return f.flags & fact_resident ? source->city_map.value(x, y) : nullptr;
}

void fact_rows::read(int slot, int y) {
    const map& m = *source;
    std::vector<tile_fact>& row = rows[slot];
    std::vector<std::uint8_t>& codes = row_codes[slot];
    const std::vector<int>& xs = *columns;
    row_y[slot] = y;
    filled[slot] = true;
    codes.resize(row.size());
    // With no fact_inside flag the tile gets no ground key. Its owner of -1 equals nobody's, so
    // unowned land at the map's edge shows no border there.
    const tile_fact outside = {-1, -1, 0, 0, -1};
    if (y < 0 || y >= m.size_y()) {
        std::fill(row.begin(), row.end(), outside);
        std::fill(codes.begin(), codes.end(), std::uint8_t(0));
        return;
    }
    // The grids' rows at y, read by column.
    const int* terrain = m.terrain.get(0, y);
    const int* improvements = m.improv_map.get(0, y);
    const int* owners = m.land_map.get(0, y);
    const int* resources = m.res_map.get(0, y);
    const bool* rivers = m.river.get(0, y);
    const int width = m.size_x();
    bool water[max_terrain_types];
    for (int t = 0; t < max_terrain_types; ++t)
        water[t] = m.resconf.is_water(t);
    // One pass without a call or a search a tile; the residents come after.
    // Each column's code notes its road (bit 0) and joining (bit 3) in the
    // row: shifted by the row's place, they make column codes.
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const int x = xs[i];
        tile_fact& f = row[i];
        if (x < 0 || x >= width) {
            f = outside;
            codes[i] = 0;
            continue;
        }
        const int t = terrain[x];
        const int bits = improvements[x];
        // The range check comes first because a terrain number may lie outside the table.
        const bool wet = t >= 0 && t < max_terrain_types && water[t];
        f.resident = -1;
        f.terrain = t;
        f.owner = owners[x];
        f.resource = resources[x];
        f.flags = fact_inside | (rivers[x] ? fact_river : 0) | (wet ? fact_water : 0) |
                  (bits & improv_road ? fact_road : 0) |
                  (bits & improv_irrigation ? fact_irrigation : 0) |
                  (bits & improv_mine ? fact_mine : 0);
        codes[i] = std::uint8_t((bits & improv_road ? code_road_up : 0) |
                                (rivers[x] || wet ? code_join_up : 0));
    }
    // Most maps have no units or cities: then no tile is looked up.
    if (m.unit_map.empty() && m.city_map.empty())
        return;
    // Only the flag is set; resident stays -1, which sends units_on and city_on to the map's
    // layers.
    if (!residents_listed) {
        for (std::size_t i = 0; i < xs.size(); ++i)
            if ((row[i].flags & fact_inside) &&
                (m.unit_map.find(xs[i], y) || m.city_map.find(xs[i], y)))
                row[i].flags |= fact_resident;
        return;
    }
    // The comparison looks at the row alone, so the probe finds all cells of row y. The list is
    // sorted by row first, as the search requires.
    const resident_cell probe = {y, 0, nullptr, nullptr};
    const auto listed =
        std::equal_range(residents.begin(), residents.end(), probe,
                         [](const resident_cell& a, const resident_cell& b) { return a.y < b.y; });
    if (listed.first == listed.second)
        return;
    // The index of the tile's cell in the list + 1, by map column.
    for (auto it = listed.first; it != listed.second; ++it)
        resident_column[std::size_t(it->x)] = int(it - residents.begin()) + 1;
    // Going through the map column serves view columns that repeat, as when a wrapping map is
    // narrower than the view.
    for (std::size_t i = 0; i < xs.size(); ++i) {
        tile_fact& f = row[i];
        const int listed_at = f.flags & fact_inside ? resident_column[std::size_t(xs[i])] : 0;
        if (listed_at > 0) {
            f.resident = listed_at - 1;
            f.flags |= fact_resident;
        }
    }
    // Clearing just the entries set above leaves the array all zero for the next row, without a
    // pass over the whole map width.
    for (auto it = listed.first; it != listed.second; ++it)
        resident_column[std::size_t(it->x)] = 0;
}

// Rows already held are claimed first and the missing ones read afterwards, or a read could
// overwrite a row still wanted. With rows 4, 5, 6 in slots 0, 1, 2, moving to 5, 6, 7 keeps slots
// 1 and 2, reads 7 into slot 0 and sets the order to 1, 2, 0.
void fact_rows::move_to(int up, int y, int down) {
    const int want[3] = {up, y, down};
    bool used[3] = {false, false, false};
    int found[3] = {-1, -1, -1};
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < 3; ++s)
            if (!used[s] && filled[s] && row_y[s] == want[k]) {
                found[k] = s;
                // A slot serves one place only: when up and down are the same row, it is held
                // twice.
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
    const std::uint8_t* codes_up = row_codes[order[0]].data();
    const std::uint8_t* codes_at = row_codes[order[1]].data();
    const std::uint8_t* codes_down = row_codes[order[2]].data();
    const std::size_t n = rows[0].size();
    column_codes.resize(n);
    // Row codes use only bits 0 and 3, so the shifts cannot collide: a joining tile (8) in the
    // middle row becomes 16, code_join_at.
    for (std::size_t i = 0; i < n; ++i)
        column_codes[i] = std::uint8_t(codes_up[i] | codes_at[i] << 1 | codes_down[i] << 2);
}

void row_ground_keys(const fact_window& w, int n, const ground_art& art, std::uint64_t* keys) {
    for (int col = 0; col < n; ++col) {
        std::uint64_t key = 0;
        // Facts begin at view column -1, hence col + 1, and the key reads both neighbours, so n +
        // 2 facts are needed. A refused tile may leave a partial key, so the result decides, not
        // the key.
        keys[col] = ground_key(w, col + 1, art, key) ? key : no_ground_key;
    }
}

void ground_art::prepare(const gui_resources& res, const map& m,
                         const std::set<unsigned int>* known_advances, int tile_w, int tile_h,
                         bool small_overlays_) {
    small_overlays = small_overlays_;
    // A missing image counts as fitting, since it cannot reach beyond the tile.
    auto fits = [&](const SDL_Surface* image) {
        return !image || (image->w <= tile_w && image->h <= tile_h);
    };
    const auto& images = res.terrain_images;
    // The key has eight bits for the terrain; ground_key refuses numbers past the end of this
    // table.
    terrain_fits.assign(std::min<std::size_t>(images.size(), 256), 0);
    for (std::size_t t = 0; t < terrain_fits.size(); ++t) {
        const SDL_Surface* image = images[t];
        // Copied ground must cover its whole tile, so images with alpha, a colour key or another
        // size are refused.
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
    // Entry 0 exists even without images and stays 0: ground_key sends ids outside the table
    // there.
    resource_state.assign(std::size_t(std::max(0, largest)) + 1, 0);
    // A known resource gets 1 only if its image exists, fits the tile and its id fits the key's 16
    // bits, otherwise 2. Hidden ones stay 0, so they do not keep a tile from being composed.
    for (const auto& entry : res.resource_images)
        if (small_overlays && entry.first > 0 && resource_known(m, entry.first, known_advances))
            resource_state[std::size_t(entry.first)] =
                entry.second && fits(entry.second) && entry.first <= 0xffff ? 1 : 2;
}
