// Reading the graphics set's description: the three graphics lists of a
// ruleset's rules directory and the fixed image paths.
#include "graphics/gfx_config.hpp"

#include "persist/paths.hpp"

#include <fstream>

namespace {

// Fills a gfx_config with image paths, opening none of the images. The terrain, unit and resource
// paths come from three text lists in the ruleset's rules directory, which read_gfx_list reads
// line by line through trimmed; the others are fixed names. Position matters in the lists, since
// it stands for an id or a direction.
const char* const gfx_dir = "./gfx/";
const char* const white_space = " \t\r\n\v\f";

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(white_space);
    if (first == std::string::npos)
        return std::string();
    const auto last = s.find_last_not_of(white_space);
    return s.substr(first, last - first + 1);
}

} // namespace

std::vector<std::string> read_gfx_list(const std::string& prefix, const std::string& path) {
    std::vector<std::string> entries;
    std::ifstream in(path);
    if (!in)
        return entries;
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF file on the line, and trimming removes it.
        // A blank line adds no entry, so it takes up no id.
        const std::string name = trimmed(line);
        if (!name.empty())
            entries.push_back(prefix + name);
    }
    return entries;
}

void load_gfx_config(const std::string& ruleset_name, gfx_config& config) {
    const std::string rules_dir = rules_path(ruleset_name);
    config.terrain_files = read_gfx_list(gfx_dir, rules_dir + "/terrain-gfx.txt");
    config.unit_files = read_gfx_list(gfx_dir, rules_dir + "/units-gfx.txt");
    config.resource_files = read_gfx_list(gfx_dir, rules_dir + "/resources-gfx.txt");

    // Emptied first because push_back would otherwise append to an earlier call's entries. The
    // order follows 3 * (dx + 1) + (dy + 1): road_ne, with dx 1 and dy -1, is 6.
    config.road_files.clear();
    for (const char* name : {"road_nw", "road_w", "road_sw", "road_n", "road", "road_s", "road_ne",
                             "road_e", "road_se"})
        config.road_files.push_back(std::string(gfx_dir) + name + ".png");
    config.river_files.clear();
    for (const char* name : {"river_n", "river_w", "river_e", "river_s", "river"})
        config.river_files.push_back(std::string(gfx_dir) + name + ".png");

    config.default_unit_file = "./gfx/empty.png";
    config.city_file = "./gfx/city.png";
    config.food_icon_file = "./gfx/food_icon.png";
    config.prod_icon_file = "./gfx/prod_icon.png";
    config.comm_icon_file = "./gfx/comm_icon.png";
    config.irrigation_file = "./gfx/irrigation.png";
    config.mine_file = "./gfx/mine.png";
}
