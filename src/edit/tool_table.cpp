// The tool entries over the painting rules of map_tools.
#include "edit/tool_table.hpp"

namespace {

map_changes nothing(map&, int, int, const tool_settings&, std::string*) {
    return map_changes();
}

const tool_entry tools[] = {
    {tool_terrain, // erasing paints nothing
     [](map& m, int x, int y, const tool_settings& s, std::string* refusal) {
         return paint_terrain(m, x, y, s.value, s.brush_size, s.protect_coasts, refusal);
     },
     nothing, true},
    {tool_resource,
     [](map& m, int x, int y, const tool_settings& s, std::string* refusal) {
         return place_resource(m, x, y, s.value, refusal);
     },
     [](map& m, int x, int y, const tool_settings& s, std::string*) {
         return erase_resource(m, x, y, s.value);
     },
     true},
    {tool_start_position, // placed by presses only
     [](map& m, int x, int y, const tool_settings& s, std::string* refusal) {
         return place_start_position(m, x, y, s.value, refusal);
     },
     [](map& m, int x, int y, const tool_settings& s, std::string*) {
         return erase_start_position(m, x, y, s.value);
     },
     false},
    {tool_river,
     [](map& m, int x, int y, const tool_settings&, std::string* refusal) {
         return place_river(m, x, y, refusal);
     },
     [](map& m, int x, int y, const tool_settings&, std::string*) { return erase_river(m, x, y); },
     true},
};

} // namespace

const tool_entry* find_tool(int tool) {
    for (const tool_entry& t : tools)
        if (t.tool == tool)
            return &t;
    return nullptr;
}
