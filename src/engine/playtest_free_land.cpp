// The land near a civilization's cities, listed as cities come, and its free tiles counted
// every few rounds.
#include "engine/playtest_free_land.hpp"

#include "engine/civilization.hpp"
#include "world/city.hpp"
#include "world/map.hpp"

// Counts the unowned land tiles a civilization has seen around its cities. count() hands back its
// last figure until enough rounds have passed; then list_cities() brings the tile list up to date
// through list_near(), and owner and fog are read afresh for each listed tile. Per-tile marks keep
// overlapping city surroundings from listing a tile twice.
void playtest_free_land::list_near(const civilization& civ, const city& c, int reach) {
    const map& m = *civ.game_map;
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dy = -reach; dy <= reach; ++dy) {
            const int x = m.wrap_x(c.xpos + dx), y = m.wrap_y(c.ypos + dy);
            const int t = m.get_terrain(x, y);
            if (t == -1 || m.resconf.is_water(t))
                continue;
            unsigned int& mark = marks_[std::size_t(x) + std::size_t(y) * m.size_x()];
            if (mark == mark_)
                continue;
            mark = mark_;
            near_.push_back(coord(x, y));
        }
}

void playtest_free_land::list_cities(const civilization& civ, int reach) {
    const map& m = *civ.game_map;
    const std::size_t cells = std::size_t(m.size_x()) * std::size_t(m.size_y());
    std::size_t kept = 0;
    auto it = civ.cities.begin();
    // The listed ids must be the leading part of the city ids. With 1, 2 listed and cities 1, 2,
    // 5, only 5 is added; if 1 is gone, nothing matches and the list is rebuilt.
    while (kept < listed_.size() && it != civ.cities.end() && it->first == listed_[kept]) {
        ++kept;
        ++it;
    }
    if (kept < listed_.size() || marks_.size() != cells) {
        if (marks_.size() != cells) {
            marks_.assign(cells, 0);
            mark_ = 0;
        }
        // A new mark value makes every older mark stale without clearing the array.
        ++mark_;
        near_.clear();
        listed_.clear();
        it = civ.cities.begin();
    }
    for (; it != civ.cities.end(); ++it) {
        list_near(civ, *it->second, reach);
        listed_.push_back(it->first);
    }
}

long long playtest_free_land::count(const civilization& civ, int reach, int round, int every) {
    // Counted at round 10 with every = 5, rounds 11 to 14 reuse the figure and 15 counts again.
    if (counted_ && round - counted_round_ < every)
        return free_;
    list_cities(civ, reach);
    const map& m = *civ.game_map;
    free_ = 0;
    for (const coord& c : near_)
        if (m.get_land_owner(c.x, c.y) == -1 && civ.fog.get_value(c.x, c.y) != 0)
            ++free_;
    counted_ = true;
    counted_round_ = round;
    return free_;
}
