// One layer of the map made again by the generator, as an edit: what the
// phase changed, tile by tile, so that the history can undo it.
#pragma once

#include "edit/map_tools.hpp"
#include "world/layer_generation.hpp"

// Runs generate_layer on m and returns every value it changed; *placed, when
// given, receives the number of start positions placed.
map_changes generate_layer_recorded(const layer_generation_request& request, map& m,
                                    int* placed = nullptr);
