// Generic best-first (A*) search over tile coordinates, with the search state either in
// ordered containers (any coordinates) or in flat arrays over a window around the start.
#pragma once

#include "world/coord.hpp"
#include "world/neighbours.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <list>
#include <map>
#include <set>
#include <vector>

using coord_path = std::list<coord>;

// A small ordered set of up to eight coordinates, the neighbours of one tile. Iterates in
// coordinate order (x, then y) like std::set, without allocating.
class neighbour_set {
public:
    void insert(const coord& c) {
        int i = count_;
        while (i > 0 && c < items_[i - 1])
            --i;
        if (i > 0 && items_[i - 1] == c)
            return;
        if (count_ == capacity)
            return;
        for (int k = count_; k > i; --k)
            items_[k] = items_[k - 1];
        items_[i] = c;
        ++count_;
    }
    // Appends a coordinate known to be larger than every one held (cheaper than insert).
    void push_back_ordered(const coord& c) {
        if (count_ < capacity)
            items_[count_++] = c;
    }
    const coord* begin() const { return items_; }
    const coord* end() const { return items_ + count_; }
    int size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    static constexpr int capacity = 8;
    coord items_[capacity];
    int count_ = 0;
};

// One open-list entry; f is the only key of the heap.
struct astar_entry {
    int f;
    int x;
    int y;
};

// Heap comparator: the smallest f on top, ties left to the binary heap's own order.
struct astar_entry_order {
    bool operator()(const astar_entry& a, const astar_entry& b) const { return a.f > b.f; }
};

constexpr int astar_no_limit = INT_MAX;

// Search state in ordered containers: closed set, g-values and predecessors.
struct astar_tree_state {
    std::set<coord> closed_set;
    std::map<coord, int> g_values;
    std::map<coord, coord> predecessors;
    std::vector<astar_entry> open;

    void begin(const coord&) {
        closed_set.clear();
        g_values.clear();
        predecessors.clear();
        open.clear();
    }
    bool admit(const coord&) { return true; }
    bool closed(const coord& c) const { return closed_set.count(c) != 0; }
    void close(const coord& c) { closed_set.insert(c); }
    // The g-value of c; a coordinate without one is given 0.
    int g_or_zero(const coord& c) { return g_values[c]; }
    bool g_value(const coord& c, int* g) const {
        auto it = g_values.find(c);
        if (it == g_values.end())
            return false;
        *g = it->second;
        return true;
    }
    void set_g(const coord& c, int g) { g_values[c] = g; }
    void set_predecessor(const coord& c, const coord& p) { predecessors[c] = p; }
    bool predecessor(const coord& c, coord* p) const {
        auto it = predecessors.find(c);
        if (it == predecessors.end())
            return false;
        *p = it->second;
        return true;
    }
};

// Search state in flat arrays over the square of a given radius around the start, reused
// between searches (a generation stamp replaces clearing). A coordinate outside the square
// is refused by admit(), which aborts the search; astar_window_search then retries with a
// larger square, so results never depend on the window.
class astar_window_state {
public:
    explicit astar_window_state(int radius = 8) { resize(radius); }

    int radius() const { return radius_; }
    bool overflowed() const { return overflow_; }
    void resize(int radius) {
        radius_ = radius < 1 ? 1 : radius;
        side_ = 2 * radius_ + 1;
        cells_.assign(std::size_t(side_) * std::size_t(side_), cell());
        generation_ = 0;
    }

    void begin(const coord& start) {
        origin_ = coord(start.x - radius_, start.y - radius_);
        overflow_ = false;
        open.clear();
        if (++generation_ == 0) {
            std::fill(cells_.begin(), cells_.end(), cell());
            generation_ = 1;
        }
    }
    bool admit(const coord& c) {
        if (index_of(c) >= 0)
            return true;
        overflow_ = true;
        return false;
    }
    bool closed(const coord& c) const { return cells_[index_of(c)].closed == generation_; }
    void close(const coord& c) { cells_[index_of(c)].closed = generation_; }
    int g_or_zero(const coord& c) {
        cell& k = cells_[index_of(c)];
        if (k.seen != generation_) {
            k.seen = generation_;
            k.g = 0;
            k.pred = -1;
        }
        return k.g;
    }
    bool g_value(const coord& c, int* g) const {
        const cell& k = cells_[index_of(c)];
        if (k.seen != generation_)
            return false;
        *g = k.g;
        return true;
    }
    void set_g(const coord& c, int g) {
        cell& k = cells_[index_of(c)];
        if (k.seen != generation_) {
            k.seen = generation_;
            k.pred = -1;
        }
        k.g = g;
    }
    void set_predecessor(const coord& c, const coord& p) {
        cell& k = cells_[index_of(c)];
        if (k.seen != generation_) {
            k.seen = generation_;
            k.g = 0;
        }
        k.pred = index_of(p);
    }
    bool predecessor(const coord& c, coord* p) const {
        const cell& k = cells_[index_of(c)];
        if (k.seen != generation_ || k.pred < 0)
            return false;
        *p = coord(origin_.x + k.pred % side_, origin_.y + k.pred / side_);
        return true;
    }

    std::vector<astar_entry> open;

private:
    struct cell {
        unsigned seen = 0;
        unsigned closed = 0;
        int g = 0;
        int pred = -1;
    };
    int index_of(const coord& c) const {
        int i = c.x - origin_.x;
        int j = c.y - origin_.y;
        if (i < 0 || j < 0 || i >= side_ || j >= side_)
            return -1;
        return i + j * side_;
    }

    int radius_ = 0;
    int side_ = 0;
    coord origin_;
    unsigned generation_ = 0;
    bool overflow_ = false;
    std::vector<cell> cells_;
};

// The search itself, on a given state. Pops the smallest f (stale and closed entries are
// skipped), closes it, computes its neighbours, stops when the goal test passes, and otherwise
// relaxes each neighbour that is not closed: a negative edge cost is reported and the edge
// ignored; a neighbour gets a new predecessor, g-value and heap entry only when it had no
// g-value or the new one is strictly smaller. The search gives up when the smallest f on the
// open list exceeds f_limit. Returns the path from start to goal, empty when none was reached
// (or when a window state overflowed).
template <class State, class Neighbours, class Cost, class Heuristic, class Goal>
coord_path astar_search_in(State& state, const Neighbours& neighbours, const Cost& cost,
                           const Heuristic& heuristic, const Goal& goal, const coord& start,
                           int f_limit = astar_no_limit) {
    coord_path path;
    state.begin(start);
    std::vector<astar_entry>& open = state.open;
    const astar_entry_order order;
    open.push_back(astar_entry{0, start.x, start.y});
    std::push_heap(open.begin(), open.end(), order);
    bool found = false;
    coord reached;
    while (!open.empty()) {
        astar_entry top = open.front();
        std::pop_heap(open.begin(), open.end(), order);
        open.pop_back();
        if (top.f > f_limit)
            break;
        const coord c(top.x, top.y);
        if (state.closed(c))
            continue;
        state.close(c);
        const auto next = neighbours(c);
        if (goal(c)) {
            found = true;
            reached = c;
            break;
        }
        for (const coord& n : next) {
            if (!state.admit(n))
                return path;
            if (state.closed(n))
                continue;
            int step = cost(c, n);
            if (step < 0) {
                std::fprintf(stderr, "A* error: negative edge cost\n");
                continue;
            }
            int tentative = state.g_or_zero(c) + step;
            int old_g;
            if (!state.g_value(n, &old_g) || tentative < old_g) {
                state.set_predecessor(n, c);
                open.push_back(astar_entry{tentative + heuristic(n), n.x, n.y});
                std::push_heap(open.begin(), open.end(), order);
                state.set_g(n, tentative);
            }
        }
    }
    if (!found)
        return path;
    coord at = reached;
    path.push_front(at);
    coord prev;
    while (state.predecessor(at, &prev)) {
        at = prev;
        path.push_front(at);
    }
    return path;
}

// The search with its state in ordered containers.
template <class Neighbours, class Cost, class Heuristic, class Goal>
coord_path astar_search(const Neighbours& neighbours, const Cost& cost, const Heuristic& heuristic,
                        const Goal& goal, const coord& start, int f_limit = astar_no_limit) {
    astar_tree_state state;
    return astar_search_in(state, neighbours, cost, heuristic, goal, start, f_limit);
}

// The search on a reusable window state; the window doubles until the search fits in it.
template <class Neighbours, class Cost, class Heuristic, class Goal>
coord_path astar_window_search(astar_window_state& state, const Neighbours& neighbours,
                               const Cost& cost, const Heuristic& heuristic, const Goal& goal,
                               const coord& start, int f_limit = astar_no_limit) {
    for (;;) {
        coord_path path = astar_search_in(state, neighbours, cost, heuristic, goal, start, f_limit);
        if (!state.overflowed())
            return path;
        state.resize(state.radius() * 2);
    }
}

// Rules shared by several searches.
struct unit_step_cost_one {
    int operator()(const coord&, const coord&) const { return 1; }
};
struct zero_heuristic {
    int operator()(const coord&) const { return 0; }
};
struct coord_equals {
    coord target;
    bool operator()(const coord& c) const { return c == target; }
};
// The eight positions around a tile, without any test (not even the map bounds).
struct all_eight_neighbours {
    neighbour_set operator()(const coord& c) const {
        neighbour_set s;
        for (const coord& d : eight_neighbours)
            s.push_back_ordered(coord(c.x + d.x, c.y + d.y));
        return s;
    }
};
