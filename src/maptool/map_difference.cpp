// Comparing two maps layer by layer.
#include "maptool/map_difference.hpp"

#include "world/map.hpp"

#include <algorithm>
#include <set>

namespace {

// Compares two maps and gathers what differs in a map_difference. compare_maps sets flags for
// size, wrapping and the two rule tables, then walks the tiles both maps have, and last compares
// start positions. Differing tiles are counted per layer, while the described list stops at the
// caller's limit. map_difference::equal derives the verdict from these results. Tile texts use the
// table of the map the tile came from, so one number can read differently on the two sides.
template <typename T> bool same_array(const T& a, const T& b) {
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

// The fields are listed by hand, so one that is added to resource_configuration must be added here
// too, or a change in it goes unnoticed.
bool same_terrain_table(const resource_configuration& a, const resource_configuration& b) {
    return same_array(a.resource_name, b.resource_name) && same_array(a.food, b.food) &&
           same_array(a.prod, b.prod) && same_array(a.comm, b.comm) &&
           same_array(a.terrain_type, b.terrain_type) && same_array(a.temperature, b.temperature) &&
           same_array(a.humidity, b.humidity) && same_array(a.allow_city, b.allow_city) &&
           same_array(a.allow_irrigation, b.allow_irrigation) &&
           same_array(a.allow_mine, b.allow_mine) && same_array(a.allow_road, b.allow_road) &&
           a.city_food_bonus == b.city_food_bonus && a.city_prod_bonus == b.city_prod_bonus &&
           a.city_comm_bonus == b.city_comm_bonus &&
           a.irrigation_needed_turns == b.irrigation_needed_turns &&
           a.mine_needed_turns == b.mine_needed_turns && a.road_needed_turns == b.road_needed_turns;
}

bool same_resource(const resource& a, const resource& b) {
    return a.resource_name == b.resource_name && a.food == b.food && a.prod == b.prod &&
           a.comm == b.comm && a.reserved == b.reserved && a.needed_advance == b.needed_advance &&
           same_array(a.allowed_terrain, b.allowed_terrain) && same_array(a.rarity, b.rarity);
}

bool same_resource_table(const resource_map& a, const resource_map& b) {
    // The sizes must be compared first, because std::equal with a single iterator for b would run
    // past the end of a shorter table.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               // The id counts as well: the same resource under another number makes the tables
               // differ.
               return x.first == y.first && same_resource(x.second, y.second);
           });
}

std::string terrain_text(const map& m, int t) {
    // The range is tested before the index is used, so an odd terrain number in a map file gives
    // "terrain 99" and not a read outside the table.
    if (t >= 0 && t < max_terrain_types && !m.resconf.resource_name[t].empty())
        return m.resconf.resource_name[t];
    return "terrain " + std::to_string(t);
}

std::string resource_text(const map& m, int r) {
    // 0 marks a tile without a resource and must not be looked up.
    if (r == 0)
        return "none";
    const auto found = m.rmap.find(r);
    return found != m.rmap.end() ? found->second.resource_name : "resource " + std::to_string(r);
}

std::string owner_text(int owner) {
    // Negative means unowned, while 0 is a real civilization.
    return owner < 0 ? "nobody" : "civilization " + std::to_string(owner);
}

} // namespace

const char* layer_name(map_layer l) {
    // Indexed by the layer, so the names must stay in the order of map_layer.
    static const char* const names[map_layer_count] = {"terrain", "resources", "rivers",
                                                       "improvements", "owners"};
    return names[l];
}

bool map_difference::equal() const {
    // size_differs has to be asked separately, since the tile counts cover just the shared area.
    // The counts are used instead of first_changes, which a limit of 0 would leave empty.
    return !size_differs && !wrap_differs && starts.empty() && !terrain_table_differs &&
           !resource_table_differs &&
           std::all_of(std::begin(tiles), std::end(tiles), [](long long n) { return n == 0; });
}

map_difference compare_maps(const map& a, const map& b, std::size_t max_changes) {
    map_difference d;
    d.size_differs = a.size_x() != b.size_x() || a.size_y() != b.size_y();
    d.wrap_differs = a.x_wrapping() != b.x_wrapping() || a.y_wrapping() != b.y_wrapping();
    d.terrain_table_differs = !same_terrain_table(a.resconf, b.resconf);
    d.resource_table_differs = !same_resource_table(a.rmap, b.rmap);

    // The part both maps have, from the 0,0 corner: 80 x 50 against 100 x 40 compares 80 x 40.
    // Tiles beyond it are not counted as changes.
    const int w = std::min(a.size_x(), b.size_x()), h = std::min(a.size_y(), b.size_y());
    // Counts the change first and describes it only while there is room, so the limit never
    // affects the counts.
    auto note = [&](int x, int y, map_layer layer, std::string before, std::string after) {
        ++d.tiles[layer];
        if (d.first_changes.size() < max_changes)
            d.first_changes.push_back(
                tile_change{coord(x, y), layer, std::move(before), std::move(after)});
    };
    for (int y = 0; y < h; ++y) {
        // Points at the start of row y; the w tiles of the row are then read one after another
        // along x.
        const int* ta = a.terrain.get(0, y);
        const int* tb = b.terrain.get(0, y);
        const int* ra = a.res_map.get(0, y);
        const int* rb = b.res_map.get(0, y);
        const bool* va = a.river.get(0, y);
        const bool* vb = b.river.get(0, y);
        const int* ia = a.improv_map.get(0, y);
        const int* ib = b.improv_map.get(0, y);
        const int* oa = a.land_map.get(0, y);
        const int* ob = b.land_map.get(0, y);
        // Equal rows are passed over in one go. A new layer must join this test as well as the
        // tile loop, or its changes are lost in rows that are otherwise equal.
        if (std::equal(ta, ta + w, tb) && std::equal(ra, ra + w, rb) &&
            std::equal(va, va + w, vb) && std::equal(ia, ia + w, ib) && std::equal(oa, oa + w, ob))
            continue;
        // One tile may be noted several times, once per differing layer, so the counts are of
        // layer changes and not of distinct tiles.
        for (int x = 0; x < w; ++x) {
            if (ta[x] != tb[x])
                note(x, y, layer_terrain, terrain_text(a, ta[x]), terrain_text(b, tb[x]));
            if (ra[x] != rb[x])
                note(x, y, layer_resources, resource_text(a, ra[x]), resource_text(b, rb[x]));
            if (va[x] != vb[x])
                note(x, y, layer_rivers, va[x] ? "river" : "none", vb[x] ? "river" : "none");
            if (ia[x] != ib[x])
                note(x, y, layer_improvements, std::to_string(ia[x]), std::to_string(ib[x]));
            if (oa[x] != ob[x])
                note(x, y, layer_owners, owner_text(oa[x]), owner_text(ob[x]));
        }
    }

    // A set merges the civilizations of both maps, so one present in both is compared once, one
    // present in a single map is not missed, and the result is in ascending order.
    std::set<int> civs;
    for (const auto& s : a.start_positions)
        civs.insert(s.first);
    for (const auto& s : b.start_positions)
        civs.insert(s.first);
    for (int civ : civs) {
        const coord before = a.get_civ_start_position(civ), after = b.get_civ_start_position(civ);
        if (!(before == after))
            d.starts.push_back(start_change{civ, before, after});
    }
    return d;
}
