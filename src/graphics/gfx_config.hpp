// The graphics set's description: which image stands for each terrain, unit
// type and resource (from the ruleset's graphics lists), and the fixed images.
#pragma once

#include <string>
#include <vector>

struct gfx_config {
    std::vector<std::string> terrain_files;  // index = terrain id
    std::vector<std::string> unit_files;     // index = unit type id
    std::vector<std::string> resource_files; // index + 1 = resource id
    std::vector<std::string> river_files;    // n, w, e, s, lone
    std::string default_unit_file;
    std::string city_file;
    std::string food_icon_file;
    std::string prod_icon_file;
    std::string comm_icon_file;
    std::string irrigation_file;
    std::string mine_file;
    std::vector<std::string> road_files; // index = 3 * (dx + 1) + (dy + 1)
};

// The non-empty, trimmed lines of a graphics list, each with prefix in front;
// empty when the file cannot be read.
std::vector<std::string> read_gfx_list(const std::string& prefix, const std::string& path);

void load_gfx_config(const std::string& ruleset_name, gfx_config& config);
