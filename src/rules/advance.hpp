// A discovery of discoveries.txt.
#pragma once

#include <map>
#include <string>

// Holds one discovery; building it from id and name leaves cost and the four needed_advances slots
// at zero.
struct advance {
    unsigned int advance_id = 0;
    std::string advance_name;
    int cost = 0;
    unsigned int needed_advances[4] = {};

    advance() = default;
    advance(unsigned int id, const std::string& name) : advance_id(id), advance_name(name) {}
};

using advance_map = std::map<unsigned int, advance>;
