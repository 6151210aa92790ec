// The world map: per-tile grids of terrain, owners, improvements, resources, rivers,
// units and cities, the start positions and the map's own copy of the terrain and
// resource tables. Positions are folded by wrap_x/wrap_y; reads outside give defaults.
#pragma once

#include "rules/resource.hpp"
#include "rules/resource_configuration.hpp"
#include "world/buf2d.hpp"
#include "world/coord.hpp"
#include "world/land_tally.hpp"
#include "world/sparse_grid.hpp"

#include <boost/function.hpp>

#include <list>
#include <map>
#include <set>
#include <vector>

class unit;
class city;

// The unit and city layers keep only their occupied tiles.
using unit_grid = sparse_grid<std::list<unit*>>;
using city_grid = sparse_grid<city*>;

class map {
public:
    buf2d<int> terrain;                   // terrain index per tile
    unit_grid unit_map;                   // units per tile in arrival order; not owned
    city_grid city_map;                   // the city per tile; not owned
    buf2d<int> land_map;                  // owner civilization id, -1 for nobody
    buf2d<int> improv_map;                // improvement bits
    buf2d<int> res_map;                   // resource id, 0 for none
    buf2d<bool> river;                    // a river runs through the tile
    std::map<int, coord> start_positions; // by civilization id
    resource_configuration resconf;
    resource_map rmap;
    bool x_wrap;
    bool y_wrap;

    // Only for loading: empty grids and tables, no wrapping.
    map();
    // An all-ocean map of x by y tiles (an empty one for a side below 1); columns wrap.
    map(int x, int y, const resource_configuration& rc, const resource_map& resources);

    int size_x() const { return terrain.size_x; }
    int size_y() const { return terrain.size_y; }
    int wrap_x(int x) const { return x_wrap ? fold(x, terrain.size_x) : x; }
    int wrap_y(int y) const { return y_wrap ? fold(y, terrain.size_y) : y; }
    bool x_wrapping() const { return x_wrap; }
    bool y_wrapping() const { return y_wrap; }
    void set_x_wrap(bool w) { x_wrap = w; }
    void set_y_wrap(bool w) { y_wrap = w; }
    // Rebuilds every grid at x by y (empty for a side below 1), clears the start
    // positions and fills with ocean; the wrap flags and the tables stay.
    void resize(int x, int y);
    void fill_ocean();

    int get_terrain(int x, int y) const { return read(terrain, x, y, -1); }
    void set_terrain(int x, int y, int t) { put_terrain(wrap_x(x), wrap_y(y), t); }
    int get_land_owner(int x, int y) const { return read(land_map, x, y, -1); }
    void set_land_owner(int owner, int x, int y);
    void remove_civ_land(int civ);
    // Every tile becomes unowned.
    void clear_land_owners();
    // Land tiles (terrain not water) that owner holds, kept up to date by every operation
    // here that changes terrain or owners.
    long long owned_land(int owner) const { return tally.of(owner); }
    // Counts the owned land anew; for grids that were replaced or written directly.
    void recount_land();
    int get_resource(int x, int y) const { return read(res_map, x, y, 0); }
    void set_resource(int x, int y, int id) { res_map.set(wrap_x(x), wrap_y(y), id); }
    bool has_river(int x, int y) const { return read(river, x, y, false); }
    void set_river(int x, int y, bool r) { river.set(wrap_x(x), wrap_y(y), r); }

    int get_improvements(int x, int y) const { return read(improv_map, x, y, 0); }
    bool road_between(int x1, int y1, int x2, int y2) const;
    bool can_improve_terrain(int x, int y, int civ, int improv) const;
    // Adds a road, or replaces irrigation/mine by the new one (a road stays).
    bool improve_terrain(int x, int y, int civ, int improv);
    int get_needed_turns(int improv) const;

    const std::list<unit*>& units_on_spot(int x, int y) const;
    void add_unit(unit* u);    // at the unit's own position, unfolded
    void remove_unit(unit* u); // every occurrence at the unit's own position
    city* city_on_spot(int x, int y) const { return city_map.value(wrap_x(x), wrap_y(y)); }
    // Places a city on a free tile: the tile keeps only its road and the land is grabbed.
    void add_city(city* c, int x, int y);
    void remove_city(city* c); // clears the slot at the city's own position
    // Claims the unowned land within culture level + 0.5 and always the city tile.
    void grab_land(city* c);
    int city_owner(int x, int y) const;
    bool has_city_of(int x, int y, int civ) const;
    bool can_found_city_on(int x, int y) const;
    // Owner of the first unit there, else of the city there, else -1.
    int get_spot_resident(int x, int y) const;
    // The spot resident, or the land owner when there is none.
    int get_spot_owner(int x, int y) const;

    bool can_move_to(const unit* u, int x, int y) const;
    // 1 for a possible step (*road tells whether both tiles have a road), -1 otherwise.
    int get_move_cost(const unit* u, int from_x, int from_y, int to_x, int to_y, bool* road) const;

    // Yields of one tile; advances (or null) enables resources, max (0 = none) caps.
    void get_resources_on_spot(int x, int y, int* food, int* prod, int* comm,
                               const std::set<unsigned int>* advances, int max) const;
    // Sums over the 21 tiles of a city area centred on (x, y).
    void get_total_city_resources(int x, int y, int* food, int* prod, int* comm,
                                  const std::set<unsigned int>* advances, int max) const;
    // Base yields of a terrain type, with the city tile bonus when city is set.
    void get_resources_by_terrain(int t, bool city, int* food, int* prod, int* comm) const;

    // Folds c; ignored off the map, for a negative civ and where another civ starts.
    void set_civ_start_position(const coord& c, int civ);
    void remove_civ_start_position(int civ);
    void remove_start_position_at(const coord& c);
    int start_position_owner(int x, int y) const;
    coord get_civ_start_position(int civ) const;
    std::map<int, coord> get_start_positions() const { return start_positions; }

    // Signed differences a - b; across the seam only between the outer quarters.
    int xdiff(int a, int b) const { return quarter_diff(a, b, x_wrap, terrain.size_x); }
    int ydiff(int a, int b) const { return quarter_diff(a, b, y_wrap, terrain.size_y); }
    int xdist(int a, int b) const;
    int ydist(int a, int b) const;
    int manhattan_distance(int x1, int y1, int x2, int y2) const;
    bool is_coastal(int x, int y) const;

    // Random map generation (map_generator.cpp).
    // Builds continents, mountain ranges, climate terrain, rivers and resources.
    void generate_terrain();
    // Random search for up to count good city sites at least min_distance apart.
    std::vector<coord> find_start_positions(int count, bool demanding, unsigned int min_distance);
    // Turns the ocean neighbours of (x, y) into terrain t.
    void make_coast_around(int x, int y, int t);
    // A diamond of hills around a mountain core.
    void raise_mountains(int x, int y, int size);
    // Path length to the nearest water, mountains counting triple; 0 when none found.
    int distance_to_sea(int x, int y) const;
    int get_humidity(int x, int y) const;    // 1..9
    int get_temperature(int x, int y) const; // 1..9
    // Land terrains that suit temperature t.
    std::vector<int> terrains_for_temperature(int t) const;
    // Those candidates that suit humidity h (the nearest humidities when none does).
    std::vector<int> filter_by_humidity(const std::vector<int>& cands, int h) const;
    // A* search from start over all eight neighbours (unbounded), cost 1, heuristic 0.
    std::list<coord> find_path_all_eight(const coord& start,
                                         const boost::function<bool(const coord&)>& goal) const;

private:
    land_tally tally; // derived from terrain, land_map and resconf; not stored

    // Terrain at a position inside the grid (already folded), keeping the tally.
    void put_terrain(int x, int y, int t);
    static int fold(int v, int size) {
        if (size <= 0 || (v >= 0 && v < size))
            return v;
        int r = v % size;
        return r < 0 ? r + size : r;
    }
    template <typename T> T read(const buf2d<T>& grid, int x, int y, T fallback) const {
        const T* cell = grid.get(wrap_x(x), wrap_y(y));
        return cell ? *cell : fallback;
    }
    int quarter_diff(int a, int b, bool wrap, int w) const;
};

// Goal test: a tile owned by a civilization that carries a given resource.
class check_resource {
public:
    const map* game_map;
    int civ_id;
    int resource_id;

    check_resource(const map* m, int civ, int res) : game_map(m), civ_id(civ), resource_id(res) {}
    bool operator()(const coord& c) const;
};
