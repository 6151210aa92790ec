// A special resource of resources.txt that tiles may carry.
#pragma once

#include <map>
#include <string>

struct resource {
    std::string resource_name;
    int food = 0;
    int prod = 0;
    int comm = 0;
    int reserved = 0;
    int needed_advance = 0;
    int allowed_terrain[4] = {}; // terrain index + 1; 0 = empty slot
    int rarity[4] = {};          // 1 in rarity per tile of that terrain; 0 = never

    bool allowed_on(int t) const {
        for (int a : allowed_terrain)
            if (a != 0 && a == t + 1)
                return true;
        return false;
    }
};

using resource_map = std::map<int, resource>;
