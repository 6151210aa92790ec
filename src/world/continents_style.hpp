// The "continents" style of the map generator: the asked share of land in the asked number
// of continents, with coasts, hills and mountains, and climate terrain whose bands the
// options shift; rivers and special resources by the classic phases.
#pragma once

#include "world/generator_options.hpp"

#include <functional>

class map;

// Called after each phase with the phases done and their number.
using generation_progress = std::function<void(int done, int total)>;

// Replaces the terrain, rivers and resources of m (its size and wrapping as they are). The
// shape comes from seed alone; the rivers and resources draw from rand, which the caller
// seeds. Every phase costs in proportion to the map's area.
void generate_continents_terrain(map& m, const generator_options& options, unsigned int seed,
                                 const generation_progress& progress = generation_progress());
