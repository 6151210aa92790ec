// A city and what it is building: size, stores, improvements and the worked tiles
// (offsets from the city tile). A plain record; growth and production rules live in
// the civilization and the game state.
#pragma once

#include "rules/city_improvement.hpp"
#include "rules/unit_configuration.hpp"
#include "world/coord.hpp"

#include <list>
#include <set>
#include <string>

// The item a city builds: a unit type or an improvement, by identifier (-1 for nothing).
struct city_production {
    bool current_production_unit = true;
    int current_production_id = -1;

    bool has_production() const { return current_production_id != -1; }
    void set_unit_production(int id) {
        current_production_unit = true;
        current_production_id = id;
    }
    void set_improvement_production(int id) {
        current_production_unit = false;
        current_production_id = id;
    }
    void set_production(const city_production& other) { *this = other; }
};

// The largest city: growth stops there, so that sizes times food or ten stay small.
constexpr int max_city_size = 10000;
// The highest culture level a city reaches: level 10 would need 10^10 culture, more than
// an int holds. The level is the radius of the land a city claims.
constexpr int max_culture_level = 10;

// The workable area: |dx| <= 2 and |dy| <= 2 without the four corners and the centre.
// Compared without negating, which would overflow for the most negative int.
inline bool in_city_work_area(int dx, int dy) {
    const bool near = dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2;
    const bool corner = (dx == 2 || dx == -2) && (dy == 2 || dy == -2);
    return near && !corner && !(dx == 0 && dy == 0);
}
inline bool in_city_work_area(const coord& offset) {
    return in_city_work_area(offset.x, offset.y);
}

class city {
public:
    std::string cityname;
    int xpos;
    int ypos;
    int civ_id;
    int city_id;
    int stored_food; // the city grows at city_size * 10
    int stored_prod;
    city_production production;
    std::set<unsigned int> built_improvements;
    int culture;
    int culture_level; // the land radius grows with it
    int city_size;
    int idle_citizens;
    std::list<coord> worked_tiles; // offsets; the first is always (0, 0), the city tile

    // Only for loading: position and identifiers hold the sentinel -1337.
    city();
    // A new city of size 1 whose one citizen is idle; it works its own tile.
    city(const std::string& name, int x, int y, int civ_id, int city_id);

    void increment_city_size();
    // Shrinks by one, empties the food box and takes a citizen off (idle ones first).
    void decrement_city_size();
    // Puts an idle citizen on a free offset of the workable area.
    bool add_worker(const coord& offset);
    void remove_worker(const coord& offset);
    // Takes the last worker off its tile; false when only the city tile is worked.
    bool free_worker();
    void free_all_workers();
    void clear_stored();
    bool has_granary(const city_improvement_map& improvements) const;
    bool has_barracks(const city_improvement_map& improvements) const;
    // Builds the first military unit type in key order (unchanged when there is none).
    void set_default_production(const unit_configuration_map& uconfs);

    void set_civ_id(int id) { civ_id = id; }
    void set_city_id(int id) { city_id = id; }
    int get_city_size() const { return city_size; }
    int get_idle_citizens() const { return idle_citizens; }
    const std::list<coord>& get_worked_tiles() const { return worked_tiles; }
};
