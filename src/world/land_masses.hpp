// Connected land: the groups of land tiles a land unit can walk between, stepping to any
// of the eight neighbours and across the edges the map wraps.
#pragma once

#include <vector>

class map;

class land_masses {
public:
    explicit land_masses(const map& m);

    // The land mass of a tile (numbered from 0), or -1 for water, an unknown terrain
    // index or a position outside the map; positions are folded as the map folds them.
    int mass_at(int x, int y) const;
    int tiles_in(int mass) const { return sizes_[std::size_t(mass)]; }
    int count() const { return int(sizes_.size()); }

private:
    const map& map_;
    std::vector<int> labels_; // per tile, row-major
    std::vector<int> sizes_;  // per mass
};
