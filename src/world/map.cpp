// The map's grids: construction, folding, terrain, owners, improvements, units and
// cities per tile, land claims, start positions and distances.
#include "world/map.hpp"

#include "world/city.hpp"
#include "world/neighbours.hpp"
#include "world/unit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Both sides positive, or an empty grid: a grid is never built with a negative size.
void checked_size(int& x, int& y) {
    // One bad side empties both: 10 by 0 becomes 0 by 0.
    if (x <= 0 || y <= 0)
        x = y = 0;
}

// units_on_spot returns a reference, so the empty answer has to be an object that outlives the
// call.
const std::list<unit*> no_units;

} // namespace

map::map() : x_wrap(false), y_wrap(false) {}

map::map(int x, int y, const resource_configuration& rc, const resource_map& resources)
    : resconf(rc), rmap(resources), x_wrap(true), y_wrap(false) {
    resize(x, y);
}

// The former contents of the grids are dropped, along with start positions and land counts. The
// ocean fill comes last because its recount reads both the terrain and the owner grid.
void map::resize(int x, int y) {
    checked_size(x, y);
    terrain = buf2d<int>(x, y, 0);
    unit_map = unit_grid(x, y);
    city_map = city_grid(x, y);
    land_map = buf2d<int>(x, y, -1);
    improv_map = buf2d<int>(x, y, 0);
    res_map = buf2d<int>(x, y, 0);
    river = buf2d<bool>(x, y, false);
    start_positions.clear();
    tally.clear();
    fill_ocean();
}

void map::fill_ocean() {
    std::fill_n(terrain.data.get(), terrain.cells(), resconf.first_of_class(class_ocean));
    recount_land(); // without an ocean class the fill is terrain 0, which may be land
}

void map::put_terrain(int x, int y, int t) {
    // Positions are not folded here, unlike in set_land_owner; one outside the grid is ignored.
    int* cell = terrain.get(x, y);
    if (!cell)
        return;
    // The tally must be corrected before the cell is overwritten, since it needs the old terrain.
    // Only a change between land and water counts: owned land turned to water takes 1 from its
    // owner.
    const int* owner = land_map.get(x, y);
    if (owner && *owner >= 0) {
        const bool was_land = !resconf.is_water(*cell);
        const bool is_land = !resconf.is_water(t);
        if (was_land != is_land)
            tally.add(*owner, is_land ? 1 : -1);
    }
    *cell = t;
}

void map::set_land_owner(int owner, int x, int y) {
    x = wrap_x(x);
    y = wrap_y(y);
    int* cell = land_map.get(x, y);
    if (!cell)
        return;
    // Water gets an owner too but is not counted. The move comes before the write because it needs
    // the former owner: land passing from 2 to 5 takes 1 from 2 and gives 1 to 5.
    if (!resconf.is_water(get_terrain(x, y)))
        tally.move(*cell, owner);
    *cell = owner;
}

void map::remove_civ_land(int civ) {
    int* cells = land_map.data.get();
    // Once no tile names the civilization its whole count can be dropped, without looking at the
    // terrain.
    std::replace(cells, cells + land_map.cells(), civ, -1);
    if (civ >= 0)
        tally.forget(civ);
}

void map::clear_land_owners() {
    std::fill_n(land_map.data.get(), land_map.cells(), -1);
    tally.clear();
}

void map::recount_land() {
    tally.clear();
    const std::size_t n = std::min(terrain.cells(), land_map.cells());
    const int* owners = land_map.data.get();
    const int* terrains = terrain.data.get();
    // Neighbouring tiles mostly share an owner: count runs, not tiles. Most tiles have no
    // owner (a generated map none at all), so stretches without one are passed over
    // whole: those whose owners all have the sign bit.
    constexpr std::size_t stretch = 64;
    // The first run belongs to nobody, and tally.add ignores owner -1, so the loop needs no
    // special case for its start.
    int run_owner = -1;
    long long run = 0;
    for (std::size_t first = 0; first < n; first += stretch) {
        const std::size_t last = std::min(n, first + stretch);
        int all_owners = -1;
        // The combined value stays negative only if every owner in the stretch is negative. A
        // single owner 3 among -1 entries gives 3, and the stretch is then counted tile by tile.
        for (std::size_t i = first; i < last; ++i)
            all_owners &= owners[i];
        if (all_owners < 0)
            continue;
        for (std::size_t i = first; i < last; ++i) {
            // Skipped tiles do not end a run: owner 4, water, owner 4 is one run of 2.
            if (owners[i] < 0 || resconf.is_water(terrains[i]))
                continue;
            if (owners[i] != run_owner) {
                tally.add(run_owner, run);
                run_owner = owners[i];
                run = 0;
            }
            ++run;
        }
    }
    // The last run has no change of owner after it, so it is added here.
    tally.add(run_owner, run);
}

bool map::road_between(int x1, int y1, int x2, int y2) const {
    // Only the two ends are looked at; whether they are neighbours is for the caller to know.
    return (get_improvements(x1, y1) & improv_road) && (get_improvements(x2, y2) & improv_road);
}

bool map::can_improve_terrain(int x, int y, int civ, int improv) const {
    if (improv == improv_none)
        return false;
    const int* bits = improv_map.get(wrap_x(x), wrap_y(y));
    if (!bits || !resconf.can_have_improvement(get_terrain(x, y), improv))
        return false;
    // Refused if the tile already has this improvement or holds a city.
    if ((*bits & improv) || city_on_spot(x, y))
        return false;
    int owner = get_land_owner(x, y);
    // Unowned land may be improved by anyone, owned land only by its owner.
    return owner == -1 || owner == civ;
}

bool map::improve_terrain(int x, int y, int civ, int improv) {
    if (!can_improve_terrain(x, y, civ, improv))
        return false;
    int* bits = improv_map.get(wrap_x(x), wrap_y(y));
    // A road is kept beside one other improvement, while the others replace each other: irrigating
    // a tile with road and mine leaves road and irrigation.
    if (improv == improv_road)
        *bits |= improv_road;
    else
        *bits = (*bits & improv_road) | improv;
    return true;
}

int map::get_needed_turns(int improv) const {
    switch (improv) {
    case improv_road:
        return resconf.road_needed_turns;
    case improv_irrigation:
        return resconf.irrigation_needed_turns;
    case improv_mine:
        return resconf.mine_needed_turns;
    default:
        return 0;
    }
}

const std::list<unit*>& map::units_on_spot(int x, int y) const {
    const std::list<unit*>* units = unit_map.find(wrap_x(x), wrap_y(y));
    return units ? *units : no_units;
}

void map::add_unit(unit* u) {
    // The unit's own position is used unfolded, so it must already lie on the grid.
    if (std::list<unit*>* units = unit_map.slot(u->xpos, u->ypos))
        units->push_back(u);
}

void map::remove_unit(unit* u) {
    // The unit is looked up by its current position, so it must be removed before its position
    // changes; otherwise the old tile's list keeps the pointer.
    if (std::list<unit*>* units = unit_map.find(u->xpos, u->ypos)) {
        units->remove(u);
        unit_map.drop_if_empty(u->xpos, u->ypos);
    }
}

void map::add_city(city* c, int x, int y) {
    const int fx = wrap_x(x), fy = wrap_y(y);
    // A second city on a tile is ignored, as is a position off the map.
    if (!city_map.inside(fx, fy) || city_map.find(fx, fy))
        return;
    city_map.set(fx, fy, c);
    // This replaces whatever was there, so a mine or irrigation under the new city is gone.
    improv_map.set(fx, fy, improv_road);
    // The land is claimed around the city's own xpos and ypos, not around x and y, so these must
    // agree before the call.
    grab_land(c);
}

void map::remove_city(city* c) {
    // The tile is cleared only if it holds this very city. The road and the land it claimed stay.
    if (city_map.value(c->xpos, c->ypos) == c)
        city_map.set(c->xpos, c->ypos, nullptr);
}

void map::grab_land(city* c) {
    const int cx = c->xpos;
    const int cy = c->ypos;
    const int r = c->culture_level;
    // The extra half rounds the area out: at level 1 the diagonals at 1.41 are within 1.5, giving
    // a full 3x3 block; at level 2 an offset of (2, 1) at 2.24 is in and (2, 2) at 2.83 is out.
    const float radius = float(r) + 0.5f;
    for (int i = cx - r; i <= cx + r; i++) {
        if (!x_wrap && !in_bounds(0, i, size_x() - 1))
            continue;
        for (int j = cy - r; j <= cy + r; j++) {
            if (!y_wrap && !in_bounds(0, j, size_y() - 1))
                continue;
            int* owner = land_map.get(wrap_x(i), wrap_y(j));
            if (!owner)
                continue;
            const bool own_tile = i == cx && j == cy;
            float di = float(i - cx);
            float dj = float(j - cy);
            // The city takes its own tile from any owner, but other tiles only if nobody holds
            // them, so an earlier claim stands.
            if (own_tile || (std::sqrt(di * di + dj * dj) <= radius && *owner == -1)) {
                if (!resconf.is_water(get_terrain(i, j)))
                    tally.move(*owner, c->civ_id);
                *owner = c->civ_id;
            }
        }
    }
}

int map::city_owner(int x, int y) const {
    const city* c = city_on_spot(x, y);
    return c ? c->civ_id : -1;
}

bool map::has_city_of(int x, int y, int civ) const {
    const city* c = city_on_spot(x, y);
    return c && c->civ_id == civ;
}

bool map::can_found_city_on(int x, int y) const {
    if (!resconf.can_found_city(get_terrain(x, y)))
        return false;
    for (const coord& d : block_3x3)
        if (city_on_spot(x + d.x, y + d.y))
            return false;
    return true;
}

int map::get_spot_resident(int x, int y) const {
    const std::list<unit*>& units = units_on_spot(x, y);
    // The first unit in the list speaks for the tile; a city is asked only when there are no
    // units.
    if (!units.empty())
        return units.front() ? units.front()->civ_id : -1;
    return city_owner(x, y);
}

int map::get_spot_owner(int x, int y) const {
    int resident = get_spot_resident(x, y);
    // Whoever stands on the tile comes before the land's owner, so a unit of 2 on land of 5 gives
    // 2.
    return resident >= 0 ? resident : get_land_owner(x, y);
}

void map::set_civ_start_position(const coord& c, int civ) {
    coord folded(wrap_x(c.x), wrap_y(c.y));
    // Off the map (across an edge that does not wrap) or for no civilization: a map file
    // could not hold it.
    if (civ < 0 || !terrain.get(folded.x, folded.y) ||
        start_position_owner(folded.x, folded.y) != -1)
        return;
    // This replaces the civilization's former position. Because taken tiles were refused above, no
    // two civilizations share one, and start_position_owner has a single answer.
    start_positions[civ] = folded;
}

void map::remove_civ_start_position(int civ) {
    start_positions.erase(civ);
}

void map::remove_start_position_at(const coord& c) {
    coord folded(wrap_x(c.x), wrap_y(c.y));
    for (auto it = start_positions.begin(); it != start_positions.end(); ++it) {
        if (it->second == folded) {
            // Erasing invalidates the iterator, so the loop must end here.
            start_positions.erase(it);
            return;
        }
    }
}

int map::start_position_owner(int x, int y) const {
    coord folded(wrap_x(x), wrap_y(y));
    for (const auto& entry : start_positions)
        if (entry.second == folded)
            return entry.first;
    return -1;
}

coord map::get_civ_start_position(int civ) const {
    auto it = start_positions.find(civ);
    // Stored positions are on the map, so (-1, -1) cannot be mistaken for one.
    return it == start_positions.end() ? coord(-1, -1) : it->second;
}

int map::quarter_diff(int a, int b, bool wrap, int w) const {
    if (!wrap || w <= 0)
        return a - b;
    a = fold(a, w);
    b = fold(b, w);
    // The way across the edge is taken only when the two lie in opposite outer quarters. With w
    // 100, a 90 and b 10 give -20, while a 70 and b 10 give 60.
    if (a > 3 * w / 4 && b < w / 4)
        return a - w - b;
    if (b > 3 * w / 4 && a < w / 4)
        return a + w - b;
    return a - b;
}

int map::xdist(int a, int b) const {
    return std::abs(xdiff(a, b));
}
int map::ydist(int a, int b) const {
    return std::abs(ydiff(a, b));
}

int map::manhattan_distance(int x1, int y1, int x2, int y2) const {
    return xdist(x1, x2) + ydist(y1, y2);
}

bool map::is_coastal(int x, int y) const {
    // The tile's own terrain is not looked at, so water next to water counts as coastal too.
    for (const coord& d : eight_neighbours)
        if (resconf.is_water(get_terrain(x + d.x, y + d.y)))
            return true;
    return false;
}

bool check_resource::operator()(const coord& c) const {
    // Holding the resource is not enough: the tile must also be land that civ_id owns.
    return game_map->get_resource(c.x, c.y) == resource_id &&
           game_map->get_land_owner(c.x, c.y) == civ_id;
}
