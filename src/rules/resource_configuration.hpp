// The terrain table of terrain.txt: at most 16 terrain types with yields,
// class, climate and permissions, plus the class tests the map asks.
#pragma once

#include <string>

// Terrain classes (the terrain_type column).
enum terrain_class {
    class_sea = 0,
    class_land = 1,
    class_hills = 2,
    class_mountains = 3,
    class_ocean = 4,
};

// Improvement bits of a map tile; also the kinds of terrain work.
enum improvement_bit {
    improv_none = 0,
    improv_road = 1,
    improv_irrigation = 2,
    improv_mine = 4,
};

constexpr int max_terrain_types = 16;
constexpr int terrain_class_count = 5;

struct resource_configuration {
    std::string resource_name[max_terrain_types];
    int food[max_terrain_types] = {};
    int prod[max_terrain_types] = {};
    int comm[max_terrain_types] = {};
    int terrain_type[max_terrain_types] = {};
    int temperature[max_terrain_types] = {};
    int humidity[max_terrain_types] = {};
    bool allow_city[max_terrain_types] = {};
    bool allow_irrigation[max_terrain_types] = {};
    bool allow_mine[max_terrain_types] = {};
    bool allow_road[max_terrain_types] = {};
    int city_food_bonus = 0;
    int city_prod_bonus = 0;
    int city_comm_bonus = 0;
    int irrigation_needed_turns = 1;
    int mine_needed_turns = 1;
    int road_needed_turns = 1;
    // First index of each terrain class, filled on first use.
    mutable int class_cache[terrain_class_count] = {-1, -1, -1, -1, -1};

    bool is_water(int t) const { return is_class(t, class_sea) || is_class(t, class_ocean); }
    bool is_ocean(int t) const { return is_class(t, class_ocean); }
    bool is_hills(int t) const { return is_class(t, class_hills); }
    bool is_mountains(int t) const { return is_class(t, class_mountains); }
    bool can_found_city(int t) const;
    bool can_irrigate(int t) const;
    bool can_mine(int t) const;
    bool can_build_road(int t) const;
    bool can_have_improvement(int t, int improv) const;
    // Lowest index of class k (0 when none; then nothing is cached).
    int first_of_class(int k) const;
    // The city tile bonuses (1, 1, 0) and turns of work (irrigation 3, mine 4,
    // road 2) that every table read from terrain.txt has; no column sets them.
    void set_rule_file_defaults();

private:
    bool is_class(int t, int k) const {
        return t >= 0 && t < max_terrain_types && terrain_type[t] == k;
    }
};
