// A plain second reading of the A* search for the tests to check the real one against:
// std::priority_queue keyed on f, std::set and std::map, the rules as function objects.
#pragma once

#include "world/coord.hpp"

#include <map>
#include <queue>
#include <set>
#include <vector>

namespace tess_test {

// Searches by A* with the neighbours, step cost, heuristic and goal passed in as callables, and
// returns the path from start to goal, both included, or an empty vector if none is reached. Queue
// entries pair a tile with its estimated total f, and the reversed comparison brings the smallest
// f to the top.
struct reference_entry {
    int f;
    coord c;
};
struct reference_order {
    bool operator()(const reference_entry& a, const reference_entry& b) const { return a.f > b.f; }
};
template <class N, class C, class H, class G>
std::vector<coord> reference_search(N neighbours, C cost, H heuristic, G goal, coord start) {
    std::priority_queue<reference_entry, std::vector<reference_entry>, reference_order> open;
    std::set<coord> closed;
    std::map<coord, int> g;
    std::map<coord, coord> pred;
    open.push(reference_entry{0, start});
    while (!open.empty()) {
        coord c = open.top().c;
        open.pop();
        // A cheaper route queues a tile again without removing its old entry, so leftovers of
        // closed tiles are dropped here.
        if (closed.count(c))
            continue;
        closed.insert(c);
        std::set<coord> next;
        for (const coord& n : neighbours(c))
            next.insert(n);
        if (goal(c)) {
            std::vector<coord> path{c};
            // The start is closed before any predecessor is recorded, so it has none and the walk
            // back ends there.
            while (pred.count(path.back()))
                path.push_back(pred[path.back()]);
            return std::vector<coord>(path.rbegin(), path.rend());
        }
        for (const coord& n : next) {
            if (closed.count(n))
                continue;
            int step = cost(c, n);
            if (step < 0)
                continue;
            int t = g[c] + step;
            if (!g.count(n) || t < g[n]) {
                pred[n] = c;
                open.push(reference_entry{t + heuristic(n), n});
                g[n] = t;
            }
        }
    }
    return {};
}

} // namespace tess_test
