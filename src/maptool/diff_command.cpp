// `diff A B`: whether two maps differ and where; exit 0 when equal, 1 when not.
#include "maptool/commands.hpp"
#include "maptool/map_difference.hpp"
#include "maptool/map_summary.hpp"
#include "maptool/tool_map.hpp"
#include "maptool/tool_output.hpp"

#include "persist/map_files.hpp"
#include "world/map.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

namespace {

// Loads two maps, has compare_maps fill one map_difference, and prints that as text or JSON. Both
// printers take the verdict from d.equal(), as does the exit status, so the three agree. The maps
// themselves are still needed for sizes and wrapping. Tile counts cover the whole compared area,
// while the listing of single tiles stops after shown_changes.
constexpr std::size_t shown_changes = 10;

std::string size_text(const map& m) {
    return std::to_string(m.size_x()) + " x " + std::to_string(m.size_y());
}

// The generate command's flag names: "wrap-x, no wrap-y".
std::string wrap_flags(const map& m) {
    // Begins with a std::string because two string literals cannot be joined with +.
    return std::string(m.x_wrapping() ? "" : "no ") + "wrap-x, " + (m.y_wrapping() ? "" : "no ") +
           "wrap-y";
}

// "wrap-x in both", "wrap-y in the second only".
std::string flag_change(const char* flag, bool a, bool b) {
    // The equal cases come first, so the last two differ for certain. They are needed because the
    // caller prints both flags as soon as one differs.
    const char* where = a && b     ? " in both"
                        : !a && !b ? " in neither"
                        : a        ? " in the first only"
                                   : " in the second only";
    return flag + std::string(where);
}

// A negative x stands for no start position; otherwise the text is like "12,7".
std::string start_text(const coord& c) {
    return c.x < 0 ? "none" : std::to_string(c.x) + "," + std::to_string(c.y);
}

nlohmann::ordered_json start_json(const coord& c) {
    // No position becomes null, so a reader of the JSON need not know about the negative x.
    return c.x < 0 ? nlohmann::ordered_json(nullptr)
                   : nlohmann::ordered_json{{"x", c.x}, {"y", c.y}};
}

void print_text(const map& a, const map& b, const map_difference& d) {
    // Prints both values when they differ, as in "size: 80 x 50 and 100 x 50", and otherwise just
    // the first, as in "size: same (80 x 50)".
    auto pair = [](const char* what, bool differs, const std::string& x, const std::string& y) {
        if (differs)
            std::printf("%s: %s and %s\n", what, x.c_str(), y.c_str());
        else
            std::printf("%s: same (%s)\n", what, x.c_str());
    };
    pair("size", d.size_differs, size_text(a), size_text(b));
    if (d.wrap_differs)
        std::printf("wrapping: %s, %s\n",
                    flag_change("wrap-x", a.x_wrapping(), b.x_wrapping()).c_str(),
                    flag_change("wrap-y", a.y_wrapping(), b.y_wrapping()).c_str());
    else
        std::printf("wrapping: same (%s)\n", wrap_flags(a).c_str());
    for (int l = 0; l < map_layer_count; ++l)
        std::printf("%s: %lld %s\n", layer_name(map_layer(l)), d.tiles[l],
                    d.tiles[l] == 1 ? "tile differs" : "tiles differ");
    std::printf("start positions: %zu %s\n", d.starts.size(),
                d.starts.size() == 1 ? "differs" : "differ");
    for (const start_change& s : d.starts)
        std::printf("  civilization %d: %s and %s\n", s.civ, start_text(s.before).c_str(),
                    start_text(s.after).c_str());
    std::printf("terrain table: %s\n", d.terrain_table_differs ? "differs" : "same");
    std::printf("resource table: %s\n", d.resource_table_differs ? "differs" : "same");
    // The list can be empty though the maps differ, for instance when just a table or a start
    // position changed, and then the heading is left out.
    if (!d.first_changes.empty())
        std::printf("first changed tiles:\n");
    for (const tile_change& c : d.first_changes)
        std::printf("  %d,%d: %s %s -> %s\n", c.tile.x, c.tile.y, layer_name(c.layer),
                    c.before.c_str(), c.after.c_str());
    std::printf("%s\n", d.equal() ? "the maps are the same" : "the maps differ");
}

void print_json(const tool_options& options, const map& a, const map& b, const map_difference& d) {
    // ordered_json keeps the keys in the order they are added, so the output has a steady layout.
    // The files appear as typed, not as the paths opened.
    nlohmann::ordered_json j = {{"files", options.files},
                                {"equal", d.equal()},
                                {"size_differs", d.size_differs},
                                {"wrap_differs", d.wrap_differs},
                                {"sizes", {{a.size_x(), a.size_y()}, {b.size_x(), b.size_y()}}},
                                {"terrain_table_differs", d.terrain_table_differs},
                                {"resource_table_differs", d.resource_table_differs}};
    // The first access creates "tiles" as an object, which then gets one count per layer name.
    for (int l = 0; l < map_layer_count; ++l)
        j["tiles"][layer_name(map_layer(l))] = d.tiles[l];
    // Made an array up front, so that no changes print as [] and not as a missing key;
    // first_changes below is handled the same way.
    j["start_positions"] = nlohmann::ordered_json::array();
    for (const start_change& s : d.starts)
        j["start_positions"].push_back(
            {{"civ", s.civ}, {"before", start_json(s.before)}, {"after", start_json(s.after)}});
    j["first_changes"] = nlohmann::ordered_json::array();
    for (const tile_change& c : d.first_changes)
        j["first_changes"].push_back({{"x", c.tile.x},
                                      {"y", c.tile.y},
                                      {"layer", layer_name(c.layer)},
                                      {"before", c.before},
                                      {"after", c.after}});
    std::cout << j.dump(2) << std::endl;
}

} // namespace

int run_diff(const tool_options& options) {
    // Checked before paths, which runs parallel to files, is indexed below.
    if (options.files.size() != 2)
        return tool_failure("diff needs two map files");
    map a, b;
    // The second map is not loaded when the first fails.
    if (!load_tool_map(options.paths[0], a) || !load_tool_map(options.paths[1], b))
        return status_failed;
    const map_difference d = compare_maps(a, b, shown_changes);
    if (options.json)
        print_json(options, a, b, d);
    else
        print_text(a, b, d);
    // Differing maps have their own status, apart from status_failed for a map that could not be
    // loaded.
    return d.equal() ? status_ok : status_found;
}
