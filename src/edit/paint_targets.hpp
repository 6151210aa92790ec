// Every painting edit (a brush press or drag step, a straight line, a fill) is
// worked out in two parts: the tiles it targets, then paint_targets, the one
// routine that applies the tool to each of them. Whatever changes the set of
// tiles an edit reaches (mirrored painting) works on the list between the two.
#pragma once

#include "edit/tool_table.hpp"
#include "world/coord.hpp"

#include <string>
#include <vector>

class map;

// The brush sizes [ and ] step through, smallest first.
constexpr int brush_sizes[] = {1, 3, 5, 7, 9, 15};
// The size step places after size in brush_sizes (1 larger, -1 smaller),
// held at both ends; a size not in the list steps from the nearest below.
int next_brush_size(int size, int step);

// What one press of tool at c reaches: the brush_tiles of brush_size for the
// terrain tool, c alone for the others; as given, not folded.
std::vector<coord> brush_targets(const tool_entry& tool, coord c, int brush_size);

// A straight line from `from` to `to` (its nearest image on m): the
// brush_targets of every line tile, folded by m, each tile once, in order.
std::vector<coord> line_targets(const map& m, const tool_entry& tool, coord from, coord to,
                                int brush_size);

// What a fill at c reaches: the fill_region of c, or with whole_map every tile
// of c's terrain. Empty when that would change nothing: the terrain tool
// painting a region with its own terrain, or erasing with it.
std::vector<coord> fill_targets(const map& m, const tool_entry& tool, bool erase,
                                const tool_settings& s, coord c, bool whole_map);

// Applies tool to every target, as a press (or with erase its erasing) of
// brush size 1 on each, in order, by the tool's own rules (the coast ring,
// protect coasts, resources that cannot grow); what changed, oldest first.
// The first reason a tile was refused goes into *refusal, said once however
// many tiles were refused.
map_changes paint_targets(map& m, const std::vector<coord>& targets, const tool_entry& tool,
                          bool erase, const tool_settings& s, std::string* refusal = nullptr);
