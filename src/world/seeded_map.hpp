// A whole random map from a seed, size and ruleset tables: the one way the editor and the
// command-line tool generate, so that the same request gives the same map everywhere.
#pragma once

#include "rules/resource.hpp"
#include "rules/resource_configuration.hpp"
#include "world/continents_style.hpp"
#include "world/generator_options.hpp"

#include <string>

class map;

// What the start-position search keeps: sites at least this Manhattan distance apart.
// The demanding search finds eight sites on only half of the 80 by 60 maps; the plain
// one on nearly all.
constexpr unsigned int start_min_distance = 10;
constexpr bool start_search_demanding = false;

struct map_generation_request {
    int width = 80;
    int height = 60;
    bool wrap_x = true;
    bool wrap_y = false;
    unsigned int seed = 0;
    int start_count = 0;          // start positions for civilizations 0 .. start_count - 1
    generator_options options;    // the style and its parameters
    generation_progress progress; // told after each phase, when set
};

struct map_generation_result {
    std::string refusal; // why nothing was generated; empty when the map was made
    int starts_wanted = 0;
    int starts_placed = 0;
    std::string starts_reason; // why starts are missing: empty when none is

    bool made() const { return refusal.empty(); }
    // "placed 3 of 8 start positions: ..." when the search found too few sites, else empty.
    std::string shortfall() const;
};

// Why a map of that size cannot be generated, or empty when it can.
std::string generation_size_refusal(int width, int height);

// Searches up to count start positions on m as generation does and gives them to
// civilizations 0, 1, ... in the order found, then fills what it left out with the widened
// search; returns how many it placed, and in *reason (when given) why some are missing.
int place_start_positions(map& m, int count, std::string* reason = nullptr);

// Seeds rand with the request's seed, builds a new map of the requested size and wrapping
// on the given tables, generates its terrain in the requested style and, when asked,
// searches start positions for civilizations 0, 1, ... (the classic search first on classic
// maps, the widened one alone on the others). The result replaces m; a refused request
// leaves m as it was.
map_generation_result generate_seeded_map(const map_generation_request& request,
                                          const resource_configuration& terrain,
                                          const resource_map& resources, map& m);
