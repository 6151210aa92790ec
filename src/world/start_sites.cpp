// Sites picked in rounds that relax first the spread of their yields, then their spacing:
// each round picks the sites nearest a target yield, in that order, that keep the spacing.
#include "world/start_sites.hpp"

#include "world/city.hpp"
#include "world/land_masses.hpp"
#include "world/map.hpp"
#include "world/seeded_map.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

// Land masses smaller than a city's area give no site: a city there could not work its area.
constexpr int city_area = 21;
// About this many tiles are looked at as sites, spread evenly, whatever the map's size.
constexpr double sites_looked_at = 40000;

struct site {
    coord tile;
    site_yield yield;
};

// The sites on land masses of at least a city's area; *foundable tells whether any tile
// looked at allows a city at all, on a land mass of any size.
std::vector<site> candidate_sites(const map& m, bool* foundable) {
    const int w = m.size_x(), h = m.size_y();
    const int stride = std::max(1, int(std::sqrt(double(w) * double(h) / sites_looked_at)));
    const land_masses masses(m);
    std::vector<site> sites;
    *foundable = false;
    for (int y = 0; y < h; y += stride)
        for (int x = (y / stride) % 2 * (stride / 2); x < w; x += stride) {
            if (!m.can_found_city_on(x, y) || m.start_position_owner(x, y) >= 0)
                continue;
            *foundable = true;
            const int mass = masses.mass_at(x, y);
            if (mass >= 0 && masses.tiles_in(mass) >= city_area)
                sites.push_back(site{coord(x, y), estimated_grown_yield(m, x, y)});
        }
    return sites;
}

// How far a yield lies from a target, as the larger of the two shares.
double spread(const site_yield& y, const site_yield& target) {
    auto share = [](int v, int t) { return std::abs(v - t) / double(std::max(t, 1)); };
    return std::max(share(y.food, target.food), share(y.prod, target.prod));
}

struct round_rules {
    int spacing;
    double tolerance; // the largest spread from the target a site may have
};

class site_picker {
public:
    site_picker(map& m, const std::vector<site>& sites) : map_(m), sites_(sites) {
        for (const auto& s : m.start_positions)
            taken_.push_back(s.second);
    }
    // The sites nearest the target first, with their spread from it.
    std::vector<std::pair<double, std::size_t>> nearest(const site_yield& target) const {
        std::vector<std::pair<double, std::size_t>> order;
        for (std::size_t i = 0; i < sites_.size(); ++i)
            order.emplace_back(spread(sites_[i].yield, target), i);
        std::sort(order.begin(), order.end());
        return order;
    }
    // The sites a round would give, up to wanted, in the order given.
    std::vector<coord> pick(const round_rules& rules,
                            const std::vector<std::pair<double, std::size_t>>& order,
                            int wanted) const {
        std::vector<coord> picked;
        for (const auto& entry : order) {
            if (int(picked.size()) >= wanted || entry.first > rules.tolerance)
                break;
            const site& s = sites_[entry.second];
            if (far_enough(s.tile, taken_, rules.spacing) &&
                far_enough(s.tile, picked, rules.spacing))
                picked.push_back(s.tile);
        }
        return picked;
    }

private:
    bool far_enough(const coord& c, const std::vector<coord>& others, int spacing) const {
        for (const coord& o : others)
            if (map_.manhattan_distance(c.x, c.y, o.x, o.y) < spacing)
                return false;
        return true;
    }
    map& map_;
    const std::vector<site>& sites_;
    std::vector<coord> taken_;
};

// Targets to try: the mean of the starts already there, or sites among the best.
std::vector<site_yield> targets(const map& m, const std::vector<site>& sites) {
    if (!m.start_positions.empty()) {
        site_yield mean;
        for (const auto& s : m.start_positions) {
            const site_yield y = estimated_grown_yield(m, s.second.x, s.second.y);
            mean.food += y.food;
            mean.prod += y.prod;
        }
        const int n = int(m.start_positions.size());
        mean.food = (mean.food + n / 2) / n;
        mean.prod = (mean.prod + n / 2) / n;
        return {mean};
    }
    std::vector<site_yield> by_total;
    for (const site& s : sites)
        by_total.push_back(s.yield);
    std::sort(by_total.begin(), by_total.end(), [](const site_yield& a, const site_yield& b) {
        return a.food + a.prod > b.food + b.prod ||
               (a.food + a.prod == b.food + b.prod && a.prod > b.prod);
    });
    std::vector<site_yield> found;
    for (double rank : {0.1, 0.25, 0.45})
        if (!by_total.empty())
            found.push_back(by_total[std::size_t(rank * double(by_total.size() - 1))]);
    if (found.empty())
        found.push_back(site_yield());
    return found;
}

// The rounds, strictest first: even yields at spacings shrinking to the classic distance,
// then looser yields, then any site closer in.
std::vector<round_rules> rounds(const map& m, int wanted) {
    long long land = 0;
    for (std::size_t i = 0; i < m.terrain.cells(); ++i)
        land += !m.resconf.is_water(m.terrain.data[i]);
    const int least = int(start_min_distance);
    const int widest = std::max(least, int(std::sqrt(double(land) / std::max(wanted, 1)) * 1.2));
    std::vector<int> spacings;
    for (int d = widest; d > least; d = std::min(d - 1, int(d * 0.8)))
        spacings.push_back(d);
    spacings.push_back(least);
    std::vector<round_rules> all;
    for (double tolerance : {0.1, 0.2, 0.35, 1e9})
        for (int d : spacings)
            all.push_back(round_rules{d, tolerance});
    // Three apart at the least: starts on neighbouring tiles (two apart diagonally) would
    // leave the second city unfounded.
    for (int d = least - 1; d >= 3; --d)
        all.push_back(round_rules{d, 1e9});
    return all;
}

} // namespace

site_yield estimated_grown_yield(const map& m, int x, int y) {
    static const std::set<unsigned int> no_advances;
    site_yield total;
    int comm;
    // The city tile: its own yield and the city's bonus.
    m.get_resources_on_spot(x, y, &total.food, &total.prod, &comm, &no_advances, 0);
    if (m.resconf.can_found_city(m.get_terrain(x, y))) {
        total.food += m.resconf.city_food_bonus;
        total.prod += m.resconf.city_prod_bonus;
    }
    struct tile {
        int food, prod, comm;
        bool worked;
    };
    tile tiles[20];
    int count = 0;
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j) {
            if (!in_city_work_area(i, j) || m.get_terrain(x + i, y + j) == -1)
                continue;
            tile& t = tiles[count++];
            m.get_resources_on_spot(x + i, y + j, &t.food, &t.prod, &t.comm, &no_advances, 0);
            t.worked = false;
        }
    // The game's pick: food first while the city needs it, then production.
    for (int size = 0; size < 8; ++size) {
        const int need = 2 * 8 - total.food + 2;
        tile* best = nullptr;
        for (int k = 0; k < count; ++k) {
            tile& t = tiles[k];
            if (t.worked)
                continue;
            bool better = !best;
            if (best && t.food >= best->food && best->food < need)
                better = true;
            else if (best && t.food >= need)
                better = t.prod > best->prod ||
                         (t.prod == best->prod && (t.comm > best->comm || t.food > best->food));
            if (better)
                best = &t;
        }
        if (!best)
            break;
        best->worked = true;
        total.food += best->food;
        total.prod += best->prod;
    }
    return total;
}

start_fill fill_start_positions(map& m, int count) {
    start_fill result;
    std::vector<int> without;
    for (int civ = 0; civ < count; ++civ)
        if (!m.start_positions.count(civ))
            without.push_back(civ);
    if (without.empty())
        return result;
    bool foundable = false;
    const std::vector<site> sites = candidate_sites(m, &foundable);
    const site_picker picker(m, sites);
    const int wanted = int(without.size());
    std::vector<std::vector<std::pair<double, std::size_t>>> orders;
    for (const site_yield& target : targets(m, sites))
        orders.push_back(picker.nearest(target));
    std::vector<coord> best;
    for (const round_rules& rules : rounds(m, count)) {
        for (const auto& order : orders) {
            std::vector<coord> picked = picker.pick(rules, order, wanted);
            if (picked.size() > best.size()) {
                best = std::move(picked);
                result.spacing = rules.spacing;
            }
            if (int(best.size()) == wanted)
                break;
        }
        if (int(best.size()) == wanted)
            break;
    }
    for (std::size_t k = 0; k < best.size(); ++k)
        m.set_civ_start_position(best[k], without[k]);
    result.placed = int(best.size());
    result.missing = wanted - result.placed;
    if (result.missing > 0)
        result.reason = !foundable ? "the map has no land where a city may be founded"
                                   : "the map has too few good city sites";
    return result;
}
