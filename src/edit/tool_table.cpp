// The tool entries over the painting rules of map_tools.
#include "edit/tool_table.hpp"

#include "edit/mirrored_edit.hpp"

namespace {

// A one-tile action at (x, y) and at its mirror images; only the tile aimed at
// says why it was refused, an image that refuses is left as it is.
template <class Action>
map_changes on_targets(map& m, int x, int y, const tool_settings& s, std::string* refusal,
                       Action act) {
    // Collects the changes of all targets in the order they were edited; a target that refuses
    // adds nothing.
    map_changes out;
    bool aimed = true;
    // The first target gets the refusal pointer and the others get null, so this relies on
    // edit_targets listing the aimed tile first.
    for (const coord& c : edit_targets(m, s.symmetry, {coord(x, y)})) {
        const map_changes one = act(c.x, c.y, aimed ? refusal : nullptr);
        out.insert(out.end(), one.begin(), one.end());
        aimed = false;
    }
    return out;
}

map_changes nothing(map&, int, int, const tool_settings&, std::string*) {
    return map_changes();
}

const tool_entry tools[] = {
    {tool_terrain, // erasing paints nothing
     [](map& m, int x, int y, const tool_settings& s, std::string* refusal) {
         // The brush is spread out first and then mirrored, so each image gets the whole brush,
         // and all tiles go to the painter in one call.
         return paint_terrain_tiles(m, edit_targets(m, s.symmetry, brush_tiles(x, y, s.brush_size)),
                                    s.value, s.protect_coasts, refusal);
     },
     nothing, true},
    {tool_resource,
     [](map& m, int x, int y, const tool_settings& s, std::string* refusal) {
         return on_targets(m, x, y, s, refusal, [&](int tx, int ty, std::string* why) {
             return place_resource(m, tx, ty, s.value, why);
         });
     },
     [](map& m, int x, int y, const tool_settings& s, std::string*) {
         // Erasing passes no refusal on, so *refusal keeps whatever the caller had in it.
         return on_targets(m, x, y, s, nullptr, [&](int tx, int ty, std::string*) {
             return erase_resource(m, tx, ty, s.value);
         });
     },
     true},
    {tool_start_position, // placed by presses only
     [](map& m, int x, int y, const tool_settings& s, std::string* refusal) {
         // Does not go through on_targets, which would place the same s.value on every image; here
         // each image belongs to another civilization.
         return place_mirrored_start(m, x, y, s.value, s.symmetry, s.civ_count, refusal);
     },
     [](map& m, int x, int y, const tool_settings& s, std::string*) {
         return erase_mirrored_start(m, x, y, s.value, s.symmetry, s.civ_count);
     },
     false},
    {tool_river,
     [](map& m, int x, int y, const tool_settings& s, std::string* refusal) {
         return on_targets(m, x, y, s, refusal, [&](int tx, int ty, std::string* why) {
             return place_river(m, tx, ty, why);
         });
     },
     [](map& m, int x, int y, const tool_settings& s, std::string*) {
         return on_targets(m, x, y, s, nullptr,
                           [&](int tx, int ty, std::string*) { return erase_river(m, tx, ty); });
     },
     true},
};

} // namespace

const tool_entry* find_tool(int tool) {
    // Matches the tool field instead of using the number as an index, so the order of the table is
    // free.
    for (const tool_entry& t : tools)
        if (t.tool == tool)
            return &t;
    return nullptr;
}
