// The identifiers a civilization gives its new units and cities.
#pragma once

#include <climits>
#include <map>

// The first identifier from next on that no key of used holds, counting 1..INT_MAX and
// round again; next moves past it. A loaded game may hold any counter, and using up the
// whole range would take more objects than memory holds.
template <class T> int take_free_id(int& next, const std::map<unsigned int, T>& used) {
    if (next < 1)
        next = 1;
    while (used.count(static_cast<unsigned int>(next)))
        next = next == INT_MAX ? 1 : next + 1;
    const int id = next;
    next = next == INT_MAX ? 1 : next + 1;
    return id;
}
