// The number of land tiles (terrain that is not water) each owner holds, kept by the map
// as land changes hands and terrain changes, so that domination needs no scan of the map.
#pragma once

#include <map>

class land_tally {
public:
    long long of(int owner) const {
        const auto it = counts_.find(owner);
        return it == counts_.end() ? 0 : it->second;
    }
    // A land tile passes from one owner to another; -1 is nobody and not counted.
    void move(int from, int to) {
        if (from == to)
            return;
        if (from >= 0)
            --counts_[from];
        if (to >= 0)
            ++counts_[to];
    }
    void add(int owner, long long n) {
        if (owner >= 0 && n != 0)
            counts_[owner] += n;
    }
    void forget(int owner) { counts_.erase(owner); }
    void clear() { counts_.clear(); }

private:
    std::map<int, long long> counts_;
};
