// The widened search for start positions: every civilization without a start gets one on
// land where a city may be founded, the sites as far apart as the land allows and as even
// as it allows in what a grown city there would yield. The classic search runs first on
// classic maps; this one fills what it left out.
#pragma once

#include <string>

class map;

// Food and production of a city of size 8 on a tile: the city tile and the eight tiles its
// citizens would work, picked food first as the game places them, with the resources that
// need no advance and no government's cap. An estimate the search compares sites by.
struct site_yield {
    int food = 0;
    int prod = 0;
};
site_yield estimated_grown_yield(const map& m, int x, int y);

struct start_fill {
    int placed = 0;     // start positions given by this search
    int missing = 0;    // civilizations still without one
    int spacing = 0;    // the least Manhattan distance the placed sites keep (0: none placed)
    std::string reason; // why some are missing: empty when none is
};

// Gives each civilization 0..count-1 that has no start position on m one, keeping away from
// the starts already there, never on a land mass smaller than a city's 21 tiles nor next to
// another start. Deterministic: the same map gives the same sites.
start_fill fill_start_positions(map& m, int count);
